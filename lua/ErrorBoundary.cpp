/*
 * Builds the text of Lua errors from C++ exceptions and binding messages, prefixed with the
 * nearest script position unless a ScriptError already brings its own.
 */
#include "lua/ErrorBoundary.h"

#include <cstring>

#include "engine/core/Errors.h"

namespace TesselLua {

void ErrorBoundary::PushWhere(lua_State* L) {
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        if (!lua_getinfo(L, "Sl", &ar)) break;
        // C functions report line -1 and are passed over; the + 1 skips the '=' of the chunk name,
        // which Lua leaves out of short_src.
        if (ar.currentline > 0 && std::strcmp(ar.short_src, kInternalChunk + 1) != 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushliteral(L, "");
}

void ErrorBoundary::PushError(lua_State* L, const std::exception& e) {
    if (dynamic_cast<const Engine::ScriptError*>(&e)) {
        lua_pushstring(L, e.what());
        return;
    }
    PushWhere(L);
    lua_pushstring(L, e.what());
    lua_concat(L, 2);
}

void ErrorBoundary::Raise(lua_State* L, const char* message) {
    PushWhere(L);
    lua_pushstring(L, message);
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

}  // namespace TesselLua
