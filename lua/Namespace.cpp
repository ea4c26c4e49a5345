/*
 * Walks and fills nested global tables by dotted path with raw stack operations. PushOrCreate
 * starts at the globals table and lets Descend swap the current table for its child once per
 * segment. Place uses that walk to reach the parent, then stores the value under the last segment.
 */
#include "lua/Namespace.h"

#include <lua.hpp>
#include <string>

#include "engine/core/Errors.h"

namespace TesselLua {

namespace {

// Replaces the table on top by its field `name`, created when missing.
void Descend(lua_State* L, std::string_view name, std::string_view path) {
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
        // Drops the value and its parent, so a failed walk leaves nothing of its own on the stack.
        lua_pop(L, 2);
        throw Engine::InvalidOperationError("'" + std::string(name) + "' in '" + std::string(path) +
                                            "' is already a value other than a table");
    }
    lua_remove(L, -2);
}

}  // namespace

void Namespace::PushOrCreate(lua_State* L, std::string_view path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        Descend(L, path.substr(start, dot - start), path);
        start = dot + 1;
    }
}

void Namespace::Place(lua_State* L, std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    } else {
        PushOrCreate(L, path.substr(0, dot));
    }
    const std::string_view leaf = dot == std::string_view::npos ? path : path.substr(dot + 1);
    lua_pushlstring(L, leaf.data(), leaf.size());
    // The stack holds value, parent, leaf name, so the value is at -3.
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

}  // namespace TesselLua
