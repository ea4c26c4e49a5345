/*
 * Gives each C++ object a Lua userdata and keeps it tied to that object. Push looks in the cache
 * by address, reuses a box that still stands for the object, or else picks a class binding, builds
 * a box and caches it. The metamethods read boxes through From, which returns null for foreign or
 * emptied userdata.
 */
#include "lua/ObjectBox.h"

#include <lua.hpp>
#include <new>

#include "engine/core/Errors.h"
#include "lua/ClassInfo.h"
#include "lua/StackGuard.h"
#include "lua/StateData.h"

namespace TesselLua {

namespace {

bool SameOwner(const std::shared_ptr<void>& a, const std::shared_ptr<void>& b) {
    // Neither ordered before the other means one shared control block. Two empty pointers also
    // pass, which is why StandsFor tests box.owner first.
    return !a.owner_before(b) && !b.owner_before(a);
}

// The cached box still stands for the object being pushed (its address may
// have been reused by a new object since).
bool StandsFor(const ObjectBox& box, const ObjectHandle& h) {
    if (h.object) return box.object == h.object && box.life == h.object->LifeToken();
    return box.owner && SameOwner(box.owner, h.owner);
}

}  // namespace

void ObjectBox::Push(lua_State* L, ObjectHandle h) {
    StackGuard guard(L, "ObjectBox::Push");
    StateData& data = StateData::Of(L);
    void* key = h.object ? static_cast<void*>(h.object) : h.dynamicPtr;
    lua_rawgeti(L, LUA_REGISTRYINDEX, data.objectCacheRef);
    lua_pushlightuserdata(L, key);
    lua_rawget(L, -2);
    if (ObjectBox* cached = From(L, -1); cached && StandsFor(*cached, h)) {
        // A box made without an owner adopts the one a later push brings; an existing owner is
        // kept.
        if (!cached->owner) cached->owner = std::move(h.owner);
        lua_remove(L, -2);
        guard.Expect(1);
        return;
    }
    lua_pop(L, 1);

    // Tries the dynamic type, then the static type, then Engine::Object for engine objects. ptr
    // changes together with cls, since it must point to an object of that very class.
    ClassInfo* cls = data.FindBound(*h.dynamicType);
    void* ptr = h.dynamicPtr;
    if (!cls) {
        cls = data.FindBound(*h.staticType);
        ptr = h.staticPtr;
    }
    if (!cls && h.object) {
        cls = data.FindBound(typeid(Engine::Object));
        ptr = h.object;
    }
    if (!cls) {
        lua_pop(L, 1);
        throw Engine::ArgumentError("no script binding for class " + ClassInfo::CppName(*h.dynamicType));
    }

    // Lua frees this memory without running a destructor, so Gc has to reset the shared pointers.
    auto* box = new (lua_newuserdata(L, sizeof(ObjectBox))) ObjectBox();
    box->cls = cls;
    box->ptr = ptr;
    box->object = h.object;
    if (h.object) box->life = h.object->LifeToken();
    box->owner = std::move(h.owner);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->MetatableRef());
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
    guard.Expect(1);
}

int ObjectBox::Gc(lua_State* L) {
    // Emptied in place rather than destroyed: a finalized userdata can stay
    // in the weak cache until the next cycle, and must then read as foreign.
    if (ObjectBox* box = From(L, 1)) {
        box->magic = 0;
        box->ptr = nullptr;
        box->life.reset();
        box->owner.reset();
    }
    return 0;
}

int ObjectBox::ToString(lua_State* L) {
    const ObjectBox* box = From(L, 1);
    if (!box) {
        lua_pushliteral(L, "userdata");
    } else if (!box->object) {
        lua_pushfstring(L, "%s: %p", box->cls->Name().c_str(), box->ptr);
    } else if (box->Alive()) {
        lua_pushfstring(L, "%s: %s", box->cls->Name().c_str(), box->object->GetName().c_str());
    } else {
        lua_pushfstring(L, "%s: destroyed", box->cls->Name().c_str());
    }
    return 1;
}

int ObjectBox::Eq(lua_State* L) {
    const ObjectBox* a = From(L, 1);
    const ObjectBox* b = From(L, 2);
    // Two values that are not boxes compare unequal, even though both read as null.
    lua_pushboolean(L, a && b && a->Identity() == b->Identity());
    return 1;
}

}  // namespace TesselLua
