#pragma once
#include <memory>

#include "lua/VmToken.h"

namespace TesselLua {

// One registry reference to a Lua value, shared by every copy of the
// ScriptFunction or ScriptTable that holds it.
class RegistryRef {
public:
    // References the value at `index` of L (any thread of the VM).
    static std::shared_ptr<RegistryRef> FromStack(lua_State* L, int index);

    RegistryRef(std::shared_ptr<VmToken> vm, int ref) : m_vm(std::move(vm)), m_ref(ref) {}
    ~RegistryRef();
    RegistryRef(const RegistryRef&) = delete;
    RegistryRef& operator=(const RegistryRef&) = delete;

    bool Valid() const { return m_ref > 0 && m_vm->alive; }
    VmToken& Vm() const { return *m_vm; }
    int Id() const { return m_ref; }

    // Pushes the value onto L, which must belong to the same VM (nil when invalid).
    void Push(lua_State* L) const;
    // Drops the reference; every holder then tests as null.
    void Release();

private:
    std::shared_ptr<VmToken> m_vm;
    int m_ref;
};

}  // namespace TesselLua
