#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lua/Callable.h"
#include "lua/ClassInfo.h"

namespace TesselLua {

// Every overload registered under one name of one class, behind a single
// Lua closure. A lone overload is called directly; several are chosen by
// exact argument count, then by the Lua types of the arguments, first match
// in registration order.
class OverloadSet {
public:
    OverloadSet(std::string className, std::string name, CallKind kind);

    void Add(std::unique_ptr<Callable> callable) {
        m_overloads.push_back(std::move(callable));
        m_single = m_overloads.size() == 1 ? m_overloads.front().get() : nullptr;
    }
    // Pushes the Lua closure that dispatches to this set.
    void PushClosure(lua_State* L);

    // Error messages, worded after Lua's own ("bad argument #1 to 'Counter:Add' ...").
    [[noreturn]] void ThrowBadArgument(lua_State* L, int index, const std::string& expected) const;

private:
    static int Dispatch(lua_State* L);
    Callable& Select(lua_State* L) const;
    bool IsMember() const;
    std::string Qualified() const;

    std::string m_className;
    std::string m_name;
    CallKind m_kind;
    std::vector<std::unique_ptr<Callable>> m_overloads;
    Callable* m_single = nullptr;  // the lone overload, called without selection
};

}  // namespace TesselLua
