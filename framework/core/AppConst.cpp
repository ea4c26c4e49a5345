/*
 * Defines the script-writable settings with their starting values, and the paths computed from the
 * running engine on each call.
 */
#include "framework/core/AppConst.h"

#include "engine/core/Engine.h"
#include "engine/device/Application.h"

namespace TesselFramework {

int AppConst::LuaAesBaseNum = 20161;
bool AppConst::LogConsole = true;
std::string AppConst::ResourcesPath = "Assets/Res/";
std::string AppConst::LuaPath = "Assets/Lua/";
std::string AppConst::ABOutputPath = "Assets/StreamingAssets";
// Starts as ".ab"; later writes do not affect ExtName.
std::string AppConst::ABExtName = AppConst::ExtName;
std::string AppConst::WwisePath = "Assets/TesselFramework/3dr/Wwise/";

std::string AppConst::DataPath() {
    auto* engine = Engine::Engine::Instance();
    // Without an engine the path is empty, and FrameworkRoot yields just "/TesselFramework".
    return engine ? engine->GetApplication().GetDataPath() : std::string();
}

std::string AppConst::FrameworkRoot() { return DataPath() + "/TesselFramework"; }

}  // namespace TesselFramework
