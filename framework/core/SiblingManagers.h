#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/ManagerClasses.h"

namespace TesselFramework {

// Cached getters for the managers, shared by manager and view base classes.
// A live cached reference is returned as is; a null one (never set, or its
// object destroyed) is looked up again by registered name and the result,
// null included, is cached.
class SiblingManagers {
protected:
    TesselAppFacade& facade();
    LuaManager* GetLuaManager();
    ResourceManager* GetResManager();
    NetworkManager* GetNetManager();
    SoundManager* GetSoundManager();
    TimerManager* GetTimerManager();
    ThreadManager* GetThreadManager();
    ObjectPoolManager* GetObjPoolManager();

    // Registers (or removes) a view's message names; an empty list does nothing.
    void RegisterMessage(IView* view, const std::vector<std::string>& messages);
    void RemoveMessage(IView* view, const std::vector<std::string>& messages);

    template <class T>
    T* Cached(Engine::Ref<T>& cache, const char* name);

private:
    TesselAppFacade* m_Facade = nullptr;
    Engine::Ref<LuaManager> m_LuaMgr;
    Engine::Ref<ResourceManager> m_ResMgr;
    Engine::Ref<NetworkManager> m_NetMgr;
    Engine::Ref<SoundManager> m_SoundMgr;
    Engine::Ref<TimerManager> m_TimerMgr;
    Engine::Ref<ThreadManager> m_ThreadMgr;
    Engine::Ref<ObjectPoolManager> m_ObjectPoolMgr;
};

}  // namespace TesselFramework
