#pragma once
#include <cstdint>

struct lua_State;

namespace TesselLua {

class StateData;

enum class ValueKind : uint8_t { Vector2, Vector3, Color };

// Engine.Vector2, Engine.Vector3 and Engine.Color: small value userdata with
// x, y, z (r, g, b, a) fields, .New(...), + and - between values of a kind,
// * and / by a number, unary -, == and tostring.
class ValueTypes {
public:
    static void Register(lua_State* L, StateData& data);
    static void Push(lua_State* L, ValueKind kind, const float* components);
    // The components at `index`, or null when it is not a value of `kind`.
    static const float* Check(lua_State* L, int index, ValueKind kind);
    // The script name of a value userdata at `index`, or null.
    static const char* NameAt(lua_State* L, int index);
    static const char* Name(ValueKind kind);
};

}  // namespace TesselLua
