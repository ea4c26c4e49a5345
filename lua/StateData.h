#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "lua/ScriptState.h"
#include "lua/VmToken.h"

namespace TesselLua {

class ClassInfo;
class OverloadSet;

// What the binding layer keeps per VM beside the Lua state: bound classes,
// the functions behind bound closures, shared metamethods and caches.
// Reachable from any thread of the VM through its registry.
class StateData {
public:
    StateData(std::shared_ptr<VmToken> token);
    ~StateData();
    StateData(const StateData&) = delete;
    StateData& operator=(const StateData&) = delete;

    static StateData& Of(lua_State* L);

    const std::shared_ptr<VmToken>& Token() const { return m_token; }
    lua_State* L() const { return m_token->L; }

    // The class record of a C++ type, created on first mention (a base may
    // be named before it is bound).
    ClassInfo& Class(const std::type_info& type, const void* key);
    // The record of a class bound under a script name, or null.
    ClassInfo* FindBound(const std::type_info& type) const;
    ClassInfo* FindByKey(const void* key) const;
    // The bound class scripts know by that full name, or null.
    ClassInfo* FindByName(std::string_view name) const;

    OverloadSet& Keep(std::unique_ptr<OverloadSet> set);

    ScriptState::Loader loader;
    // Registry references: the weak-valued userdata cache, the shared object
    // metamethods and the metatables of the value types.
    int objectCacheRef = 0;
    int gcRef = 0;
    int toStringRef = 0;
    int eqRef = 0;
    int indexFactoryRef = 0;
    int valueMetatableRefs[3] = {0, 0, 0};

private:
    std::shared_ptr<VmToken> m_token;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> m_classes;
    std::unordered_map<const void*, ClassInfo*> m_byKey;
    std::vector<std::unique_ptr<OverloadSet>> m_sets;
};

}  // namespace TesselLua
