/*
 * Moves one value off a Lua stack into C++ and back. Read picks the kind from lua_type and leaves
 * the stack height as it found it; Push switches on that stored kind, so a new kind needs a case
 * in both. The text is fixed when the value is built, so a later change to an object's __tostring
 * does not show in it.
 */
#include "lua/ScriptValue.h"

#include <cstdio>
#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/StackPush.h"

namespace TesselLua {

namespace {

// LUA_NUMBER_FMT is the format Lua itself uses for numbers, so 3.0 becomes "3" without a decimal
// point.
std::string NumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), LUA_NUMBER_FMT, value);
    return text;
}

// tostring without the global (a script may replace it); runs under pcall
// because a __tostring may raise.
int ToText(lua_State* L) {
    if (luaL_callmeta(L, 1, "__tostring")) {
        // lua_isstring also accepts a number, which TextOf then turns into text through
        // lua_tolstring.
        if (!lua_isstring(L, -1)) return luaL_error(L, "'__tostring' must return a string");
        return 1;
    }
    lua_pushfstring(L, "%s: %p", luaL_typename(L, 1), lua_topointer(L, 1));
    return 1;
}

std::string TextOf(lua_State* L, int index) {
    // The two pushes below would shift a relative index, so it is made absolute first: with five
    // values on the stack, -1 becomes 5 - 1 + 1 = 5. Pseudo-indexes, at or below
    // LUA_REGISTRYINDEX, do not depend on the height and stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    lua_pushcfunction(L, ToText);
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) != 0) {
        // The message is copied before the pop, because Lua may collect a string once it leaves
        // the stack.
        std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in __tostring";
        lua_pop(L, 1);
        throw Engine::ScriptError(message);
    }
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    std::string out(text, size);
    lua_pop(L, 1);
    return out;
}

}  // namespace

ScriptValue::ScriptValue(bool value)
    : m_kind(Kind::Boolean), m_bool(value), m_text(value ? "true" : "false"), m_typeName("boolean") {}

ScriptValue::ScriptValue(double value)
    : m_kind(Kind::Number), m_number(value), m_text(NumberText(value)), m_typeName("number") {}

ScriptValue::ScriptValue(std::string value)
    : m_kind(Kind::String), m_text(std::move(value)), m_typeName("string") {}

const std::string& ScriptValue::Empty() {
    static const std::string empty;
    return empty;
}

ScriptValue ScriptValue::Read(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return ScriptValue();
        case LUA_TBOOLEAN:
            return ScriptValue(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return ScriptValue(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return ScriptValue(std::string(text, size));
        }
        default: {
            ScriptValue value;
            value.m_kind = Kind::Other;
            value.m_typeName = luaL_typename(L, index);
            // May throw, so it comes before the registry reference is taken.
            value.m_text = TextOf(L, index);
            value.m_ref = RegistryRef::FromStack(L, index);
            return value;
        }
    }
}

void ScriptValue::Push(lua_State* L) const {
    switch (m_kind) {
        case Kind::Nil:
            lua_pushnil(L);
            break;
        case Kind::Boolean:
            lua_pushboolean(L, m_bool ? 1 : 0);
            break;
        case Kind::Number:
            lua_pushnumber(L, m_number);
            break;
        case Kind::String:
            lua_pushlstring(L, m_text.data(), m_text.size());
            break;
        case Kind::Other:
            Stack::PushHeld(L, m_ref);
            break;
    }
}

}  // namespace TesselLua
