#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "lua/ScriptState.h"

namespace Engine {
class Component;
}

namespace TesselLua {

class LuaLooper;

// The binding layer's client: creates the VM with its loader, libraries and
// class bindings, starts it, attaches the per-frame looper and tears it all
// down. A game's VM manager specialises the hooks.
class LuaClient {
public:
    virtual ~LuaClient();

    // The client of this process while its VM exists.
    static LuaClient* Instance();

    ScriptState* GetState() const { return m_state.get(); }

    // Set-up, in order: loader hook, VM, library hook (the stack is emptied
    // afterwards), class bindings, load hook.
    void SetUp(Engine::Component& owner);
    // Starts the VM: attaches the looper to the owner's object, then StartMain.
    void OnLoadFinished();
    // Calls the script's global "OnApplicationQuit" if it exists, destroys
    // the looper and disposes the VM; later calls do nothing.
    void Destroy();

protected:
    virtual ScriptState::Loader InitLoader() = 0;
    virtual void OpenLibs() {}
    virtual void LoadLuaFiles() {}
    virtual void StartMain() {}

private:
    Engine::Component* m_owner = nullptr;
    std::unique_ptr<ScriptState> m_state;
    Engine::Ref<LuaLooper> m_looper;
};

}  // namespace TesselLua
