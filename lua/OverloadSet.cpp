/*
 * Routes calls from Lua to bound C++ callables and words the errors for calls that do not fit.
 * PushClosure stores the set's address in a closure, and Dispatch reads it back, picks a callable
 * and invokes it inside ErrorBoundary::Run. The callable receives the set as well, which gives it
 * access to ThrowBadArgument.
 */
#include "lua/OverloadSet.h"

#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/ErrorBoundary.h"
#include "lua/StackRead.h"

namespace TesselLua {

OverloadSet::OverloadSet(std::string className, std::string name, CallKind kind)
    : m_className(std::move(className)), m_name(std::move(name)), m_kind(kind) {}

void OverloadSet::PushClosure(lua_State* L) {
    // The closure holds a bare address, so the set must stay in place for as long as scripts can
    // call it.
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, Dispatch, 1);
}

int OverloadSet::Dispatch(lua_State* L) {
    auto* set = static_cast<OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    return ErrorBoundary::Run(L, set->m_name.c_str(), [L, set] {
        return (set->m_single ? *set->m_single : set->Select(L)).Invoke(L, *set);
    });
}

Callable& OverloadSet::Select(lua_State* L) const {
    // Self counts too: obj:Add(1, 2) gives 3, and Arity must be 3 to match.
    const int count = lua_gettop(L);
    for (const auto& callable : m_overloads)
        if (callable->Arity() == count && callable->Matches(L)) return *callable;
    std::string types;
    // Starts at 2 for members to leave self out, so that same call lists two types.
    for (int i = IsMember() ? 2 : 1; i <= count; ++i)
        types += (types.empty() ? "" : ", ") + Stack::TypeNameAt(L, i);
    throw Engine::ArgumentError("no overload of '" + Qualified() + "' takes (" + types + ")");
}

bool OverloadSet::IsMember() const {
    return m_kind == CallKind::Method || m_kind == CallKind::Getter || m_kind == CallKind::Setter;
}

std::string OverloadSet::Qualified() const {
    return m_className + (m_kind == CallKind::Method ? ":" : ".") + m_name;
}

void OverloadSet::ThrowBadArgument(lua_State* L, int index, const std::string& expected) const {
    const std::string detail = " (" + expected + " expected, got " + Stack::TypeNameAt(L, index) + ")";
    const bool property = m_kind == CallKind::Getter || m_kind == CallKind::Setter ||
                          m_kind == CallKind::StaticGetter || m_kind == CallKind::StaticSetter;
    if (IsMember() && index == 1) {
        if (property) throw Engine::ArgumentError("bad self for property '" + Qualified() + "'" + detail);
        throw Engine::ArgumentError("calling '" + Qualified() + "' on bad self" + detail);
    }
    if (property) throw Engine::ArgumentError("bad value for property '" + Qualified() + "'" + detail);
    // Hides self from the numbering: stack index 2 of a method is reported as argument #1, while a
    // static function keeps its index.
    const int shown = index - (IsMember() ? 1 : 0);
    throw Engine::ArgumentError("bad argument #" + std::to_string(shown) + " to '" + Qualified() + "'" +
                                detail);
}

}  // namespace TesselLua
