/*
 * Builds the type names for argument errors, trying the bound class first, then the value type,
 * then Lua's own name.
 */
#include "lua/StackRead.h"

#include "lua/StateData.h"

namespace TesselLua::Stack {

std::string TypeNameAt(lua_State* L, int index) {
    if (const ObjectBox* box = ObjectBox::From(L, index)) return box->cls->Name();
    if (const char* value = ValueTypes::NameAt(L, index)) return value;
    return luaL_typename(L, index);
}

std::string ClassName(lua_State* L, const void* key, const std::type_info& type) {
    const ClassInfo* info = StateData::Of(L).FindByKey(key);
    // A class can have an entry without being bound, so both are checked.
    return info && info->IsBound() ? info->Name() : ClassInfo::CppName(type);
}

void ThrowDestroyed(const ObjectBox& box) {
    throw Engine::NullObjectError("attempt to use a destroyed " + box.cls->Name());
}

}  // namespace TesselLua::Stack
