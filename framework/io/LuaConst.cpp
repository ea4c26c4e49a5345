/*
 * Works out the script folders from the engine's data folders on each call and stores none of
 * them, so a value asked for before the engine exists does not stick. The two flags are plain
 * statics that hold their last setting.
 */
#include "framework/io/LuaConst.h"

#include "engine/core/Engine.h"
#include "engine/device/Application.h"

namespace TesselFramework {

namespace {

// Without an engine the prefix is empty, and luaDir() gives "/Lua".
std::string DataPath() {
    Engine::Engine* engine = Engine::Engine::Instance();
    return engine ? engine->GetApplication().GetDataPath() : std::string();
}

std::string PersistentDataPath() {
    Engine::Engine* engine = Engine::Engine::Instance();
    return engine ? engine->GetApplication().GetPersistentDataPath() : std::string();
}

}  // namespace

bool LuaConst::openLuaSocket = true;
bool LuaConst::openLuaDebugger = false;

std::string LuaConst::luaDir() {
    return DataPath() + "/Lua";
}
std::string LuaConst::bindingLuaDir() {
    return DataPath() + "/TesselLua/Lua";
}
std::string LuaConst::bindingSourceDir() {
    return DataPath() + "/TesselLua/Source";
}
std::string LuaConst::luaResDir() {
    return PersistentDataPath() + "/" + osDir + "/Lua";
}
std::string LuaConst::zbsDir() {
    return luaResDir() + "/mobdebug/";
}

}  // namespace TesselFramework
