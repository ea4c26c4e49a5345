#pragma once
#include <string_view>

struct lua_State;

namespace TesselLua {

// Dotted paths of global tables ("TesselFramework.Network.Cluster"), with raw
// access so that no metamethod runs.
class Namespace {
public:
    // Pushes the table at `path`, creating missing tables along the way.
    static void PushOrCreate(lua_State* L, std::string_view path);
    // Sets the value on top of the stack (popped) at `path`, creating the
    // tables above it.
    static void Place(lua_State* L, std::string_view path);
};

}  // namespace TesselLua
