/*
 * Keeps a Lua value alive through a registry slot, freed by Release or with the last holder.
 */
#include "lua/RegistryRef.h"

#include <lua.hpp>

#include "lua/StateData.h"

namespace TesselLua {

std::shared_ptr<RegistryRef> RegistryRef::FromStack(lua_State* L, int index) {
    lua_pushvalue(L, index);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<RegistryRef>(StateData::Of(L).Token(), ref);
}

RegistryRef::~RegistryRef() {
    Release();
}

void RegistryRef::Push(lua_State* L) const {
    if (Valid()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
    } else {
        lua_pushnil(L);
    }
}

void RegistryRef::Release() {
    // A closed VM fails Valid, so a late release never touches its freed state.
    if (Valid()) luaL_unref(m_vm->L, LUA_REGISTRYINDEX, m_ref);
    m_ref = LUA_NOREF;
}

}  // namespace TesselLua
