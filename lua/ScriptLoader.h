#pragma once
#include <string>
#include <string_view>

struct lua_State;

namespace TesselLua {

// Makes the state's loader the only source of script bytes: `require`
// searches it (after package.preload) instead of the file system, and the
// global dofile and loadfile read through it.
class ScriptLoader {
public:
    static void Install(lua_State* L);

    // Pushes the chunk compiled from `code`; errors name it as "chunkName:line:".
    // A syntax error is thrown as Engine::ScriptError.
    static void Compile(lua_State* L, std::string_view code, const std::string& chunkName);
    // Pushes the compiled script `name` from the loader; false (nothing
    // pushed) when there is no loader or no such script.
    static bool Load(lua_State* L, const std::string& name);
    // The script file a module name stands for: "game.ui.Panel" -> "game/ui/Panel.lua".
    static std::string ModuleFileName(std::string_view module);
};

}  // namespace TesselLua
