/*
 * Replaces Lua's file-based script loading with the state's loader callback. The require searcher,
 * dofile and loadfile each take a name and call Load, which asks the loader for bytes and passes
 * them to Compile. They differ in how they report a missing script or a syntax error. Install
 * needs the standard libraries open, because it edits package.loaders.
 */
#include "lua/ScriptLoader.h"

#include <lua.hpp>
#include <optional>

#include "engine/core/Errors.h"
#include "lua/ErrorBoundary.h"
#include "lua/StateData.h"

namespace TesselLua {

namespace {

std::string NameArgument(lua_State* L) {
    // Checks the exact type, because lua_tostring would also accept a number and convert it.
    if (lua_type(L, 1) != LUA_TSTRING) throw Engine::ArgumentError("a script name (string) is expected");
    return lua_tostring(L, 1);
}

// package.loaders entry: a loader function, or a text saying why not.
int Searcher(lua_State* L) {
    return ErrorBoundary::Run(L, "require", [L] {
        const std::string module = NameArgument(L);
        const std::string file = ScriptLoader::ModuleFileName(module);
        try {
            if (ScriptLoader::Load(L, file)) return 1;
        } catch (const Engine::ScriptError& e) {
            throw Engine::ScriptError("error loading module '" + module + "' from script '" + file +
                                      "':\n\t" + e.what());
        }
        // Returning text instead of a function tells require that nothing was found; it adds the
        // text to its own error message.
        lua_pushfstring(L, "\n\tno script '%s'", file.c_str());
        return 1;
    });
}

int DoFile(lua_State* L) {
    // Taken before the chunk is pushed, so whatever lies above it after the call is a result. With
    // one argument and three results, the top is 4 and 3 is returned.
    const int base = lua_gettop(L);
    ErrorBoundary::Run(L, "dofile", [L] {
        const std::string name = NameArgument(L);
        if (!ScriptLoader::Load(L, name)) throw Engine::IoError("cannot open script '" + name + "'");
        return 1;
    });
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// loadfile(name): the chunk, or nil and a message.
int LoadFile(lua_State* L) {
    return ErrorBoundary::Run(L, "loadfile", [L] {
        const std::string name = NameArgument(L);
        try {
            if (ScriptLoader::Load(L, name)) return 1;
            lua_pushnil(L);
            lua_pushfstring(L, "cannot open script '%s'", name.c_str());
        } catch (const Engine::ScriptError& e) {
            lua_pushnil(L);
            lua_pushstring(L, e.what());
        }
        return 2;
    });
}

}  // namespace

void ScriptLoader::Install(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_pushcfunction(L, Searcher);
    // Slot 1 stays the package.preload searcher; slot 2 was the Lua file searcher.
    lua_rawseti(L, -2, 2);
    // Clears the remaining searchers from the last down, so the array never has a hole.
    for (int i = static_cast<int>(lua_objlen(L, -1)); i > 2; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 2);
    lua_register(L, "dofile", DoFile);
    lua_register(L, "loadfile", LoadFile);
}

void ScriptLoader::Compile(lua_State* L, std::string_view code, const std::string& chunkName) {
    // The leading @ marks a file name, which Lua prints plainly in messages.
    const std::string source = "@" + chunkName;
    if (luaL_loadbuffer(L, code.data(), code.size(), source.c_str()) != 0) {
        // Copied before the pop, after which Lua may collect the string.
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw Engine::ScriptError(message);
    }
}

bool ScriptLoader::Load(lua_State* L, const std::string& name) {
    const ScriptState::Loader& loader = StateData::Of(L).loader;
    if (!loader) return false;
    const std::optional<std::string> bytes = loader(name);
    if (!bytes) return false;
    Compile(L, *bytes, name);
    return true;
}

std::string ScriptLoader::ModuleFileName(std::string_view module) {
    constexpr std::string_view kExtension = ".lua";
    // Must come before the dots are replaced: "game.ui.lua" becomes "game/ui.lua", not
    // "game/ui/lua.lua".
    if (module.ends_with(kExtension)) module.remove_suffix(kExtension.size());
    std::string file(module);
    for (char& c : file)
        if (c == '.') c = '/';
    return file + std::string(kExtension);
}

}  // namespace TesselLua
