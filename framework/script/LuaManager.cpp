/*
 * Builds the script VM in Awake, giving it a loader that reads files through m_loader and a cjson
 * module placed straight into package.loaded. Scripts stay idle until InitStart has checked the
 * platform and added the search paths, so it must follow Awake.
 */
#include "framework/script/LuaManager.h"

#include <lua.hpp>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "framework/core/StringFormat.h"
#include "framework/io/FileUtils.h"
#include "framework/io/TesselLuaFileUtils.h"
#include "framework/script/FrameworkBindings.h"
#include "framework/script/ScriptBytecode.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace TesselFramework {

LuaManager::LuaManager() = default;
LuaManager::~LuaManager() = default;

void LuaManager::Awake() {
    const double start = GetEngine().GetRealtimeSinceStartup();
    AddFrameworkBindings();
    SetUp(*this);
    const double cost = GetEngine().GetRealtimeSinceStartup() - start;
    Engine::Console::Instance().Log(StringFormat::Format("Init lua vm cost time: {0}", {cost}));
}

TesselLua::ScriptState::Loader LuaManager::InitLoader() {
    m_loader = std::make_unique<TesselLuaFileUtils>();
    return [this](const std::string& name) -> std::optional<std::string> {
        // The lambda reads m_loader through this, so the manager must outlive the VM that holds
        // the loader. An unreadable file yields nullopt; bytecode for the wrong word size throws
        // instead.
        auto bytes = m_loader->ReadFile(name);
        if (!bytes) return std::nullopt;
        std::string text(bytes->begin(), bytes->end());
        CheckBytecodeWordSize(text, name);
        return text;
    };
}

void LuaManager::OpenLibs() {
    lua_State* L = GetState()->L();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    luaopen_cjson(L);
    lua_setfield(L, -2, "cjson");
    // This assumes an empty stack on entry, with package in slot 1 and loaded in slot 2. Trimming
    // to two slots puts loaded back at -2 once the next module is pushed.
    lua_settop(L, 2);
    luaopen_cjson_safe(L);
    lua_setfield(L, -2, "cjson.safe");
}

void LuaManager::InitStart() {
    Engine::Console::Instance().Log("init lua path");
    FileUtils::CheckLuajitBitCode();
    FileUtils::AddLuaSearchPath(FileUtils::GetDataPath(), false);
    if (const std::string obb = FileUtils::GetObbPath(); !obb.empty())
        FileUtils::AddLuaSearchPath(obb, false);
    OnLoadFinished();
}

void LuaManager::StartMain() {
    GetState()->DoFile("Main.lua");
}

void LuaManager::LuaGC() {
    if (auto* state = GetState()) state->FullGC();
}

}  // namespace TesselFramework
