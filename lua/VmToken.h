#pragma once

struct lua_State;

namespace TesselLua {

// Shared by a ScriptState and every reference into its VM. `alive` turns
// false when the VM is torn down, so held functions and tables test as null.
struct VmToken {
    lua_State* L = nullptr;
    bool alive = true;
    // A thread of the VM that only calls from C++ use. At rest its stack
    // holds just the traceback handler (slot 1); `depth` counts the calls in
    // progress on it, so the outermost one knows the layout without asking.
    lua_State* callThread = nullptr;
    int depth = 0;
    // Registry references of helpers every call from C++ uses.
    int tracebackRef = 0;
    int getFieldRef = 0;
    int setFieldRef = 0;
    int callThreadRef = 0;
};

}  // namespace TesselLua
