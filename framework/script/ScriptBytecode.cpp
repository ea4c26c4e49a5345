#include "framework/script/ScriptBytecode.h"

#include <cstdint>
#include <lua.hpp>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

// LuaJIT bytecode: "\x1bLJ", a version byte, then flags; the flag below
// marks a VM with 64-bit references (two-slot frames).
constexpr uint8_t kTwoSlotFrames = 0x08;

bool IsBytecode(const std::string& bytes) {
    return bytes.size() >= 5 && bytes.compare(0, 3, "\x1bLJ") == 0;
}

int Append(lua_State*, const void* p, size_t n, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
    return 0;
}

// What this VM writes into its own bytecode, found once.
bool ThisVmUsesTwoSlotFrames() {
    static const bool value = [] {
        lua_State* L = luaL_newstate();
        std::string dump;
        if (L && luaL_loadstring(L, "return 0") == 0) lua_dump(L, Append, &dump);
        if (L) lua_close(L);
        return IsBytecode(dump) && (static_cast<uint8_t>(dump[4]) & kTwoSlotFrames) != 0;
    }();
    return value;
}

}  // namespace

void CheckBytecodeWordSize(const std::string& bytes, const std::string& name) {
    if (!IsBytecode(bytes)) return;
    const bool script64 = (static_cast<uint8_t>(bytes[4]) & kTwoSlotFrames) != 0;
    const bool vm64 = ThisVmUsesTwoSlotFrames();
    if (script64 == vm64) return;
    throw Engine::ScriptError(name + ": LuaJIT bytecode built for a " + (script64 ? "64" : "32") +
                              "-bit VM cannot run on this " + (vm64 ? "64" : "32") +
                              "-bit VM; rebuild the package on a matching machine or ship source scripts");
}

}  // namespace TesselFramework
