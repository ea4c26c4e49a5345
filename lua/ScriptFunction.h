#pragma once
#include <memory>

#include "lua/CallFrame.h"
#include "lua/RegistryRef.h"
#include "lua/StackPush.h"
#include "lua/StackResult.h"

namespace TesselLua {

// A held reference to a Lua function. Copies share the reference, so
// Release() on one drops it for all. A released function, or one whose VM
// was torn down, is null: calling it does nothing.
class ScriptFunction {
public:
    ScriptFunction() = default;
    explicit ScriptFunction(std::shared_ptr<RegistryRef> ref) : m_ref(std::move(ref)) {}

    bool IsNull() const { return !m_ref || !m_ref->Valid(); }
    void Release();

    // Calls with the arguments pushed as they are (see docs/lua-binding.md).
    // A Lua error raised inside is thrown as Engine::ScriptError carrying the
    // Lua traceback. No allocation, no name lookup.
    template <class... Args>
    void Call(const Args&... args) const {
        if (IsNull()) return;
        CallFrame frame(m_ref->Vm());
        frame.PushRef(m_ref->Id());
        (Stack::Push(frame.L(), args), ...);
        frame.Run(sizeof...(Args), 0);
    }

    // Calls and reads the first result (R{} when null or when nil is returned).
    template <class R, class... Args>
    R CallResult(const Args&... args) const {
        if (IsNull()) return R{};
        CallFrame frame(m_ref->Vm());
        frame.PushRef(m_ref->Id());
        (Stack::Push(frame.L(), args), ...);
        frame.Run(sizeof...(Args), 1);
        return Stack::Read<R>(frame.L(), frame.ResultIndex());
    }

    const std::shared_ptr<RegistryRef>& Handle() const { return m_ref; }

private:
    std::shared_ptr<RegistryRef> m_ref;
};

}  // namespace TesselLua
