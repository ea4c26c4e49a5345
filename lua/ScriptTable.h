#pragma once
#include <memory>
#include <string_view>

#include "lua/ScriptFunction.h"

namespace TesselLua {

// A held reference to a Lua table. Copies share the reference; null after
// Release() or when the VM is gone. Lookups honour metatables (a script
// "class" finds functions through __index).
class ScriptTable {
public:
    ScriptTable() = default;
    explicit ScriptTable(std::shared_ptr<RegistryRef> ref) : m_ref(std::move(ref)) {}

    bool IsNull() const { return !m_ref || !m_ref->Valid(); }
    void Release();

    // The function stored under `name`; null when absent or not a function.
    ScriptFunction GetFunction(std::string_view name) const;

    // Calls table[name](args...); false when null or there is no such function.
    template <class... Args>
    bool Call(std::string_view name, const Args&... args) const {
        return CallNamed(name, false, args...);
    }
    // Calls table[name](table, args...), as `table:name(args...)` would.
    template <class... Args>
    bool CallMethod(std::string_view name, const Args&... args) const {
        return CallNamed(name, true, args...);
    }

    // table[key] read as T (T{} when null or nil).
    template <class T>
    T Get(std::string_view key) const {
        if (IsNull()) return T{};
        CallFrame frame(m_ref->Vm());
        frame.PushField(m_ref->Id(), key);
        return Stack::Read<T>(frame.L(), frame.ResultIndex());
    }
    // table[key] = value; nothing when null.
    template <class T>
    void Set(std::string_view key, const T& value) const {
        if (IsNull()) return;
        CallFrame frame(m_ref->Vm());
        frame.PrepareSetField(m_ref->Id(), key);
        Stack::Push(frame.L(), value);
        frame.Run(3, 0);
    }

    const std::shared_ptr<RegistryRef>& Handle() const { return m_ref; }

private:
    template <class... Args>
    bool CallNamed(std::string_view name, bool passSelf, const Args&... args) const {
        if (IsNull()) return false;
        CallFrame frame(m_ref->Vm());
        frame.PushField(m_ref->Id(), name);
        if (!frame.TopIsFunction()) return false;
        if (passSelf) frame.PushRef(m_ref->Id());
        (Stack::Push(frame.L(), args), ...);
        frame.Run(static_cast<int>(sizeof...(Args)) + (passSelf ? 1 : 0), 0);
        return true;
    }

    std::shared_ptr<RegistryRef> m_ref;
};

}  // namespace TesselLua
