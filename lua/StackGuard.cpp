/*
 * Compares the stack height at scope exit with the entry height plus m_delta, and aborts on a
 * difference.
 */
#include "lua/StackGuard.h"

#ifndef NDEBUG
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <lua.hpp>

namespace TesselLua {

StackGuard::StackGuard(lua_State* L, const char* where)
    : m_L(L), m_where(where), m_top(lua_gettop(L)), m_exceptions(std::uncaught_exceptions()) {}

StackGuard::~StackGuard() {
    // Comparing counts lets a guard created during an unwind still do its check.
    if (std::uncaught_exceptions() > m_exceptions) return;
    const int top = lua_gettop(m_L);
    if (top != m_top + m_delta) {
        std::fprintf(stderr, "Lua stack unbalanced in %s: expected %d, found %d\n", m_where, m_top + m_delta,
                     top);
        std::abort();
    }
}

}  // namespace TesselLua
#endif
