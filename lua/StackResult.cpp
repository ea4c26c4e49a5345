/*
 * Converts values from scripts to C++ without Lua's usual coercions. Each typed reader first turns
 * nil or an absent index into a default, then throws through Mismatch on a wrong type, and only
 * then converts. Functions and tables get a registry reference of their own, so they stay usable
 * after the stack slot is popped.
 */
#include "lua/StackResult.h"

#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/RegistryRef.h"
#include "lua/ScriptFunction.h"
#include "lua/ScriptTable.h"

namespace TesselLua::Stack {

namespace {

[[noreturn]] void Mismatch(lua_State* L, int index, const char* expected) {
    throw Engine::ScriptError(std::string("script value: ") + expected + " expected, got " +
                              luaL_typename(L, index));
}

}  // namespace

bool IsNil(lua_State* L, int index) {
    return lua_isnoneornil(L, index);
}

bool ReadBool(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return false;
    // Without this test lua_toboolean would read everything but nil and false as true, even 0.
    if (lua_type(L, index) != LUA_TBOOLEAN) Mismatch(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
}

double ReadNumber(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return 0.0;
    // lua_isnumber would also let through a string such as "10".
    if (lua_type(L, index) != LUA_TNUMBER) Mismatch(L, index, "number");
    return lua_tonumber(L, index);
}

std::string ReadString(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (lua_type(L, index) != LUA_TSTRING) Mismatch(L, index, "string");
    size_t size = 0;
    // Passing the size keeps strings with embedded zeros whole.
    const char* text = lua_tolstring(L, index, &size);
    return std::string(text, size);
}

ScriptFunction ReadFunction(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) Mismatch(L, index, "function");
    return ScriptFunction(RegistryRef::FromStack(L, index));
}

ScriptTable ReadTable(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_istable(L, index)) Mismatch(L, index, "table");
    return ScriptTable(RegistryRef::FromStack(L, index));
}

}  // namespace TesselLua::Stack
