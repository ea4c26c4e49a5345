#pragma once
#include <algorithm>
#include <lua.hpp>
#include <string>
#include <vector>

#include "lua/ScriptValue.h"
#include "lua/StackRead.h"

namespace TesselLua {

// The arguments of a call from one position on, for functions that take
// any number of them ("fmt, ..."). A view of the Lua stack: valid only
// during the call it was given to. Overloads are chosen by exact argument
// count, so a VarArgs parameter belongs to a lone overload.
class VarArgs {
public:
    VarArgs(lua_State* L, int first)
        : m_L(L), m_first(first), m_count(std::max(0, lua_gettop(L) - first + 1)) {}

    int Size() const { return m_count; }
    // Argument k, counted from 0.
    ScriptValue Value(int k) const { return ScriptValue::Read(m_L, m_first + k); }
    std::vector<ScriptValue> Values() const {
        std::vector<ScriptValue> out;
        out.reserve(m_count);
        for (int k = 0; k < m_count; ++k) out.push_back(Value(k));
        return out;
    }
    // Whether argument k is there and has the Lua type parameter type T takes.
    template <class T>
    bool Is(int k) const {
        return k < m_count && ArgOf<T>::Match(m_L, m_first + k);
    }
    // Argument k as T; check with Is first.
    template <class T>
    decltype(auto) Get(int k) const {
        return ArgOf<T>::Get(m_L, m_first + k);
    }
    // The arguments after the first n.
    VarArgs Skip(int n) const { return VarArgs(m_L, m_first + n); }

private:
    lua_State* m_L;
    int m_first;
    int m_count;
};

// A parameter that takes any Lua value, nil included.
template <>
struct Arg<ScriptValue> {
    static bool Match(lua_State*, int) { return true; }
    static ScriptValue Get(lua_State* L, int i) { return ScriptValue::Read(L, i); }
    static std::string Expected(lua_State*) { return "value"; }
};

// The rest of the arguments, however many there are.
template <>
struct Arg<VarArgs> {
    static bool Match(lua_State*, int) { return true; }
    static VarArgs Get(lua_State* L, int i) { return VarArgs(L, i); }
    static std::string Expected(lua_State*) { return "values"; }
};

}  // namespace TesselLua
