#pragma once
#include <exception>
#include <lua.hpp>

#include "lua/StackGuard.h"

namespace TesselLua {

// The wall between C++ exceptions and Lua errors inside lua_CFunctions.
class ErrorBoundary {
public:
    // Chunk name of the binding layer's own Lua code, skipped when an error
    // message names the script position.
    static constexpr const char kInternalChunk[] = "=[binding]";

    // Runs `body`, which returns how many results it pushed. A C++ exception
    // becomes a Lua error with its message, raised only after the body's
    // scope has ended, so no destructor is skipped by Lua's long jump.
    // Bodies must not raise Lua errors themselves.
    template <class Body>
    static int Run(lua_State* L, const char* where, Body&& body) {
        bool failed = false;
        int results = 0;
        try {
            StackGuard guard(L, where);
            results = body();
            guard.Expect(results);
        } catch (const std::exception& e) {
            PushError(L, e);
            failed = true;
        }
        if (failed) return lua_error(L);
        return results;
    }

    // Raises `message` prefixed with the script position. Call it only with
    // no C++ object alive in the calling frame.
    [[noreturn]] static void Raise(lua_State* L, const char* message);

private:
    // Pushes the message: a script error keeps its own position, anything
    // else gets the position of the script line that made the call.
    static void PushError(lua_State* L, const std::exception& e);
    static void PushWhere(lua_State* L);
};

}  // namespace TesselLua
