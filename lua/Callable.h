#pragma once

struct lua_State;

namespace TesselLua {

class OverloadSet;

// One C++ function behind a script-visible name. The Lua arguments are the
// whole stack of the call, self first for methods and properties.
class Callable {
public:
    virtual ~Callable() = default;
    virtual int Arity() const = 0;
    // True when the arguments have the Lua types the parameters take.
    virtual bool Matches(lua_State* L) const = 0;
    // Converts the arguments, calls and pushes the results; returns their
    // count. Conversion failures throw, with messages worded by `set`.
    // Extra arguments are ignored.
    virtual int Invoke(lua_State* L, const OverloadSet& set) = 0;
};

}  // namespace TesselLua
