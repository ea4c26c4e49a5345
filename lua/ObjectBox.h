#pragma once
#include <cstdint>
#include <lua.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "lua/StackPush.h"

namespace TesselLua {

class ClassInfo;

// The userdata behind every bound object. Lua never holds a bare pointer:
// an engine object is watched through its life token (a call on a destroyed
// one raises a Lua error), a plain object is kept alive by `owner`.
struct ObjectBox {
    static constexpr uint64_t kMagic = 0x74657373656c4f42ull;

    uint64_t magic = kMagic;
    ClassInfo* cls = nullptr;
    void* ptr = nullptr;               // points to an object of `cls`'s C++ class
    Engine::Object* object = nullptr;  // the same object, for engine objects
    std::shared_ptr<Engine::detail::Life> life;
    std::shared_ptr<void> owner;

    bool Alive() const { return !life || life->alive; }
    const void* Identity() const { return object ? static_cast<const void*>(object) : ptr; }

    // The box at `index`, or null when the value is not a bound object.
    // (lua_touserdata first: lua_objlen would turn a number into a string.)
    static ObjectBox* From(lua_State* L, int index) {
        auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
        if (!box || lua_objlen(L, index) != sizeof(ObjectBox)) return nullptr;
        return box->magic == kMagic ? box : nullptr;
    }
    // Pushes the one userdata of the object, made on first push and kept in
    // a weak-valued cache so that identity and == hold.
    static void Push(lua_State* L, ObjectHandle handle);

    // Metamethods shared by every bound class.
    static int Gc(lua_State* L);
    static int ToString(lua_State* L);
    static int Eq(lua_State* L);
};

}  // namespace TesselLua
