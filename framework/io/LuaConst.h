#pragma once
#include <string>

namespace TesselFramework {

// Configuration of the binding layer. The framework's own code reads none of
// it; the folder values follow the engine's data folders at the time of the call.
struct LuaConst {
    // Script sources of the development tree: the data path + "/Lua".
    static std::string luaDir();
    // The binding layer's own script sources in the development tree (unused on a device).
    static std::string bindingLuaDir();
    // The binding layer's own native sources in the development tree (unused on a device).
    static std::string bindingSourceDir();
    // The platform folder name.
    static constexpr const char* osDir = "Android";
    // Script resources on the device: "{0}/{1}/Lua" with the persistent data path and osDir.
    static std::string luaResDir();
    // The remote debugger's scripts: luaResDir() + "/mobdebug/".
    static std::string zbsDir();

    // Whether the binding layer opens its socket library; the VM manager's
    // library hook does not open it whatever this says.
    static bool openLuaSocket;
    // Whether the binding layer starts its remote debugger.
    static bool openLuaDebugger;
};

}  // namespace TesselFramework
