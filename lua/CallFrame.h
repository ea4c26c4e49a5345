#pragma once
#include <string_view>

#include "lua/VmToken.h"

namespace TesselLua {

// One protected call from C++ into Lua, on the VM's call thread. It lets the
// caller push the function and its arguments, runs them with the traceback
// handler, and leaves the stack as it found it whatever happened.
// The outermost call finds the handler resident in slot 1 and pushes
// nothing extra; a call made while another is in progress pushes its own.
class CallFrame {
public:
    explicit CallFrame(VmToken& vm);
    ~CallFrame() {
        --m_vm.depth;
        if (!m_clean) Restore();
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    lua_State* L() const { return m_L; }
    // Where the called function sits, then its first result (or PushField's value).
    int ResultIndex() const { return m_function; }

    void PushRef(int ref) const;
    // Pushes table[key], metamethods included, raising ScriptError on a Lua error.
    void PushField(int tableRef, std::string_view key);
    // Pushes what a protected table[key] = value needs; push the value, then Run(3, 0).
    void PrepareSetField(int tableRef, std::string_view key) const;
    bool TopIsFunction() const;
    // Calls the function below the nargs arguments; a Lua error becomes
    // Engine::ScriptError with the Lua traceback as its stack trace.
    void Run(int nargs, int nresults);

    // Creates the call thread and the helpers, and records them in `vm`.
    static void Install(VmToken& vm);
    // Throws the error value on top of L as Engine::ScriptError.
    [[noreturn]] static void ThrowTop(lua_State* L);

private:
    void Restore() const;

    VmToken& m_vm;
    lua_State* m_L;
    int m_base;      // the height to restore
    int m_handler;   // stack index of the traceback handler
    int m_function;  // stack index of the called function
    bool m_clean = false;
};

}  // namespace TesselLua
