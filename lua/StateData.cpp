/*
 * Keeps the binding data of one VM and finds it again from a lua_State. The constructor registers
 * this object first, then creates the object cache and the shared metamethods as registry
 * references. Classes are created on first request and can then be found by C++ type, by key or,
 * once bound, by name.
 */
#include "lua/StateData.h"

#include <lua.hpp>

#include "lua/ClassInfo.h"
#include "lua/ObjectBox.h"
#include "lua/OverloadSet.h"

namespace TesselLua {

namespace {

// Registry key of a VM's StateData.
const char kStateKey = 0;

int NewRef(lua_State* L, lua_CFunction fn) {
    lua_pushcfunction(L, fn);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

StateData::StateData(std::shared_ptr<VmToken> token) : m_token(std::move(token)) {
    lua_State* L = m_token->L;
    // The address of kStateKey is the key, so it cannot clash with a script's or another library's
    // string keys. The value is a raw pointer, so this object must stay at one address while Of is
    // in use.
    lua_pushlightuserdata(L, const_cast<char*>(&kStateKey));
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_newtable(L);
    lua_createtable(L, 0, 1);
    // Weak values: being in the cache does not keep an object from being collected.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    objectCacheRef = luaL_ref(L, LUA_REGISTRYINDEX);

    // One closure each, shared by every class: Lua calls __eq only when both
    // operands have the same metamethod.
    gcRef = NewRef(L, ObjectBox::Gc);
    toStringRef = NewRef(L, ObjectBox::ToString);
    eqRef = NewRef(L, ObjectBox::Eq);
}

StateData::~StateData() = default;

// Needs a StateData already constructed for this VM.
StateData& StateData::Of(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kStateKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* data = static_cast<StateData*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *data;
}

ClassInfo& StateData::Class(const std::type_info& type, const void* key) {
    auto& slot = m_classes[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ClassInfo>(*this, type, key);
        // The ClassInfo is heap-allocated, so this pointer stays valid when m_classes grows.
        m_byKey[key] = slot.get();
    }
    return *slot;
}

ClassInfo* StateData::FindBound(const std::type_info& type) const {
    auto it = m_classes.find(std::type_index(type));
    return it != m_classes.end() && it->second->IsBound() ? it->second.get() : nullptr;
}

ClassInfo* StateData::FindByName(std::string_view name) const {
    for (const auto& [type, info] : m_classes)
        if (info->IsBound() && info->Name() == name) return info.get();
    return nullptr;
}

ClassInfo* StateData::FindByKey(const void* key) const {
    auto it = m_byKey.find(key);
    return it != m_byKey.end() ? it->second : nullptr;
}

OverloadSet& StateData::Keep(std::unique_ptr<OverloadSet> set) {
    m_sets.push_back(std::move(set));
    // Growing m_sets moves only the owning pointers, so references returned earlier stay valid.
    return *m_sets.back();
}

}  // namespace TesselLua
