/*
 * Carries out the pushes that the Stack::Push template selects by type. Functions and tables go
 * through PushHeld, vectors and colours through ValueTypes, and objects through ObjectBox. For
 * containers the template calls NewTable, then pushes each element and stores it with SetIndex or
 * SetField, which leave the table on top for the next one.
 */
#include "lua/StackPush.h"

#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/ObjectBox.h"
#include "lua/ScriptFunction.h"
#include "lua/ScriptTable.h"
#include "lua/ScriptValue.h"
#include "lua/StateData.h"
#include "lua/ValueTypes.h"

namespace TesselLua::Stack {

void PushHeld(lua_State* L, const std::shared_ptr<RegistryRef>& ref) {
    // An empty reference becomes nil, so a default ScriptFunction or ScriptTable can be passed as
    // "none".
    if (!ref || !ref->Valid()) {
        lua_pushnil(L);
        return;
    }
    // Threads of one VM share its token; a reference into another VM cannot cross.
    if (&ref->Vm() != StateData::Of(L).Token().get())
        throw Engine::ArgumentError("a script function or table of another Lua VM cannot be passed");
    ref->Push(L);
}

void PushNil(lua_State* L) {
    lua_pushnil(L);
}
void PushBool(lua_State* L, bool value) {
    lua_pushboolean(L, value ? 1 : 0);
}
void PushNumber(lua_State* L, double value) {
    lua_pushnumber(L, value);
}
void PushString(lua_State* L, const char* data, size_t size) {
    lua_pushlstring(L, data, size);
}
void PushFunction(lua_State* L, const ScriptFunction& function) {
    PushHeld(L, function.Handle());
}
void PushTable(lua_State* L, const ScriptTable& table) {
    PushHeld(L, table.Handle());
}

void PushVector(lua_State* L, const glm::vec2& value) {
    // Only the address of x is passed, which relies on glm keeping the components next to each
    // other.
    ValueTypes::Push(L, ValueKind::Vector2, &value.x);
}
void PushVector(lua_State* L, const glm::vec3& value) {
    ValueTypes::Push(L, ValueKind::Vector3, &value.x);
}
void PushColor(lua_State* L, const glm::vec4& value) {
    ValueTypes::Push(L, ValueKind::Color, &value.x);
}

void PushValue(lua_State* L, const ScriptValue& value) {
    value.Push(L);
}

void PushObject(lua_State* L, ObjectHandle handle) {
    ObjectBox::Push(L, std::move(handle));
}

void NewTable(lua_State* L, int arraySize, int fieldCount) {
    lua_createtable(L, arraySize, fieldCount);
}
void SetIndex(lua_State* L, int index) {
    // A nil value leaves a hole: a vector of three pointers with a null second one fills only 1
    // and 3.
    lua_rawseti(L, -2, index);
}
void SetField(lua_State* L) {
    // Raw, so no metamethod runs; Lua raises an error if the key is nil or NaN.
    lua_rawset(L, -3);
}

}  // namespace TesselLua::Stack
