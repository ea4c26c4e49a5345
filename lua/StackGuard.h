#pragma once

struct lua_State;

namespace TesselLua {

// In debug builds, checks that a binding leaves the Lua stack at its entry
// height plus the results it declared (Expect). Skipped while an exception
// unwinds, since the error path resets the stack itself.
class StackGuard {
public:
#ifndef NDEBUG
    explicit StackGuard(lua_State* L, const char* where);
    ~StackGuard();
    void Expect(int delta) {
        m_delta = delta;
    }

private:
    lua_State* m_L;
    const char* m_where;
    int m_top;
    int m_delta = 0;
    int m_exceptions;
#else
    StackGuard(lua_State*, const char*) {}
    void Expect(int) {}
#endif
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
};

}  // namespace TesselLua
