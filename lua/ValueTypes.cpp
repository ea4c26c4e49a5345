/*
 * Gives scripts small vector and colour values, each a full userdata holding four floats, so
 * arithmetic makes a new userdata and leaves its operands alone. Register must run before a value
 * is made in a VM: it stores one metatable per kind in StateData, and NewBox, which every creating
 * path goes through, reads those references back. In the other direction From recognises a value
 * on the stack, and the metamethods, Check and NameAt build on it. A kind's number indexes both
 * kKinds and valueMetatableRefs and is the upvalue of New, so the order must agree in all of them.
 */
#include "lua/ValueTypes.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>

#include "lua/ErrorBoundary.h"
#include "lua/Namespace.h"
#include "lua/StateData.h"

namespace TesselLua {

namespace {

// NewBox writes this into every box and From compares it, so a foreign userdata that merely has
// the same size is not taken for a value.
constexpr uint64_t kValueMagic = 0x74657373656c5642ull;

struct ValueBox {
    uint64_t magic;
    ValueKind kind;
    float v[4];
};

struct KindInfo {
    const char* name;
    const char* fields;
    int count;
};

// Indexed by ValueKind. A letter's position in `fields` is its index in ValueBox::v, so "b" of
// Engine.Color is v[2].
constexpr KindInfo kKinds[] = {
    {"Engine.Vector2", "xy", 2},
    {"Engine.Vector3", "xyz", 3},
    {"Engine.Color", "rgba", 4},
};

const KindInfo& Info(ValueKind kind) {
    return kKinds[static_cast<int>(kind)];
}

ValueBox* From(lua_State* L, int index) {
    auto* box = static_cast<ValueBox*>(lua_touserdata(L, index));
    // The size is compared before the magic is read, which keeps that read inside the block. A
    // light userdata has length 0 and is turned away here too.
    if (!box || lua_objlen(L, index) != sizeof(ValueBox)) return nullptr;
    return box->magic == kValueMagic ? box : nullptr;
}

ValueBox* NewBox(lua_State* L, ValueKind kind) {
    auto* box = static_cast<ValueBox*>(lua_newuserdata(L, sizeof(ValueBox)));
    box->magic = kValueMagic;
    box->kind = kind;
    std::memset(box->v, 0, sizeof(box->v));
    // The metatable lands above the new userdata, hence -2 below; setting it pops it and leaves
    // the box on top as the caller's result.
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateData::Of(L).valueMetatableRefs[static_cast<int>(kind)]);
    lua_setmetatable(L, -2);
    return box;
}

// The component named by the key at `index`, or -1.
int FieldIndex(lua_State* L, const ValueBox& box, int index) {
    size_t size = 0;
    // lua_tolstring would also accept a number and turn the stack slot into a string, so the type
    // is tested first.
    const char* key = lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &size) : nullptr;
    if (!key || size != 1) return -1;
    const char* found = std::strchr(Info(box.kind).fields, key[0]);
    return found ? static_cast<int>(found - Info(box.kind).fields) : -1;
}

// Both __index and __newindex have the key in slot 2. The message stays on the Lua stack, which
// keeps its text alive for Raise.
[[noreturn]] void NoMember(lua_State* L, const ValueBox& box) {
    lua_pushfstring(L, "%s has no member '%s'", Info(box.kind).name,
                    lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2));
    ErrorBoundary::Raise(L, lua_tostring(L, -1));
}

[[noreturn]] void BadOperands(lua_State* L, const char* op) {
    lua_pushfstring(L, "attempt to %s %s and %s", op,
                    ValueTypes::NameAt(L, 1) ? ValueTypes::NameAt(L, 1) : luaL_typename(L, 1),
                    ValueTypes::NameAt(L, 2) ? ValueTypes::NameAt(L, 2) : luaL_typename(L, 2));
    ErrorBoundary::Raise(L, lua_tostring(L, -1));
}

int Index(lua_State* L) {
    const ValueBox& box = *From(L, 1);
    const int field = FieldIndex(L, box, 2);
    if (field < 0) NoMember(L, box);
    lua_pushnumber(L, box.v[field]);
    return 1;
}

int NewIndex(lua_State* L) {
    ValueBox& box = *From(L, 1);
    const int field = FieldIndex(L, box, 2);
    if (field < 0) NoMember(L, box);
    box.v[field] = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

// a + b and a - b between values of one kind.
template <int Sign>
int AddSub(lua_State* L) {
    const ValueBox* a = From(L, 1);
    const ValueBox* b = From(L, 2);
    // Lua calls the metamethod when either operand has one, so the other may be anything: a
    // Vector2 plus 1 ends as "attempt to add Engine.Vector2 and number".
    if (!a || !b || a->kind != b->kind) BadOperands(L, Sign > 0 ? "add" : "subtract");
    ValueBox* out = NewBox(L, a->kind);
    for (int i = 0; i < 4; ++i) out->v[i] = a->v[i] + Sign * b->v[i];
    return 1;
}

// value * number, number * value and value / number.
template <bool Divide>
int Scale(lua_State* L) {
    const ValueBox* a = From(L, 1);
    int numberAt = 2;
    // For 2 * v the value is the second operand. Division does not try the swap, so 2 / v is
    // refused.
    if (!a && !Divide) {
        a = From(L, 2);
        numberAt = 1;
    }
    if (!a || lua_type(L, numberAt) != LUA_TNUMBER) BadOperands(L, Divide ? "divide" : "multiply");
    const float k = static_cast<float>(lua_tonumber(L, numberAt));
    ValueBox* out = NewBox(L, a->kind);
    for (int i = 0; i < 4; ++i) out->v[i] = Divide ? a->v[i] / k : a->v[i] * k;
    return 1;
}

int Unm(lua_State* L) {
    const ValueBox* a = From(L, 1);
    ValueBox* out = NewBox(L, a->kind);
    for (int i = 0; i < 4; ++i) out->v[i] = -a->v[i];
    return 1;
}

int Eq(lua_State* L) {
    const ValueBox* a = From(L, 1);
    const ValueBox* b = From(L, 2);
    lua_pushboolean(L, a && b && a->kind == b->kind && std::memcmp(a->v, b->v, sizeof(a->v)) == 0);
    return 1;
}

int ToString(lua_State* L) {
    const ValueBox& box = *From(L, 1);
    char text[128];
    const float* v = box.v;
    switch (box.kind) {
        case ValueKind::Vector2:
            std::snprintf(text, sizeof(text), "(%.1f, %.1f)", v[0], v[1]);
            break;
        case ValueKind::Vector3:
            std::snprintf(text, sizeof(text), "(%.1f, %.1f, %.1f)", v[0], v[1], v[2]);
            break;
        case ValueKind::Color:
            std::snprintf(text, sizeof(text), "RGBA(%.3f, %.3f, %.3f, %.3f)", v[0], v[1], v[2], v[3]);
            break;
    }
    lua_pushstring(L, text);
    return 1;
}

// Engine.Vector3.New(x, y, z): missing components are 0 (a colour's alpha 1).
int New(lua_State* L) {
    const auto kind = static_cast<ValueKind>(lua_tointeger(L, lua_upvalueindex(1)));
    float v[4];
    // All arguments are read before NewBox pushes its userdata, which after New(1, 2) would
    // otherwise sit in slot 3 and be taken for the third component.
    for (int i = 0; i < 4; ++i)
        v[i] = static_cast<float>(luaL_optnumber(L, i + 1, kind == ValueKind::Color && i == 3));
    ValueBox* out = NewBox(L, kind);
    std::memcpy(out->v, v, sizeof(v));
    // Surplus arguments are dropped: Vector2.New(1, 2, 3) ends with v[2] at 0, which matters
    // because Eq compares all four floats.
    for (int i = Info(kind).count; i < 4; ++i) out->v[i] = 0.0f;
    return 1;
}

}  // namespace

void ValueTypes::Register(lua_State* L, StateData& data) {
    static const luaL_Reg kMeta[] = {
        {"__index", Index},       {"__newindex", NewIndex}, {"__add", AddSub<1>}, {"__sub", AddSub<-1>},
        {"__mul", Scale<false>},  {"__div", Scale<true>},   {"__unm", Unm},       {"__eq", Eq},
        {"__tostring", ToString}, {nullptr, nullptr},
    };
    for (int kind = 0; kind < 3; ++kind) {
        lua_newtable(L);
        luaL_register(L, nullptr, kMeta);
        data.valueMetatableRefs[kind] = luaL_ref(L, LUA_REGISTRYINDEX);

        Namespace::PushOrCreate(L, kKinds[kind].name);
        lua_pushinteger(L, kind);
        lua_pushcclosure(L, New, 1);
        lua_setfield(L, -2, "New");
        lua_pop(L, 1);
    }
}

void ValueTypes::Push(lua_State* L, ValueKind kind, const float* components) {
    ValueBox* box = NewBox(L, kind);
    // Reads only as many floats as the kind has, so a Vector2 caller may pass an array of two;
    // NewBox has zeroed the rest.
    std::memcpy(box->v, components, sizeof(float) * Info(kind).count);
}

// The pointer leads into the userdata itself and holds only while Lua keeps that userdata
// reachable.
const float* ValueTypes::Check(lua_State* L, int index, ValueKind kind) {
    const ValueBox* box = From(L, index);
    return box && box->kind == kind ? box->v : nullptr;
}

const char* ValueTypes::NameAt(lua_State* L, int index) {
    const ValueBox* box = From(L, index);
    return box ? Info(box->kind).name : nullptr;
}

const char* ValueTypes::Name(ValueKind kind) {
    return Info(kind).name;
}

}  // namespace TesselLua
