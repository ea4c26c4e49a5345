/*
 * Finds managers by name through the facade and remembers them for each object, and passes view
 * registrations to the controller. All manager getters share one rule in Cached, so a manager that
 * is destroyed and registered again is picked up at the next call.
 */
#include "framework/core/SiblingManagers.h"

#include "framework/core/AllManagers.h"
#include "framework/core/Controller.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"

namespace TesselFramework {

// The template's body is in this source file, so a type used from another one needs an explicit
// instantiation below, or linking fails.
template <class T>
T* SiblingManagers::Cached(Engine::Ref<T>& cache, const char* name) {
    if (T* live = cache.Get()) return live;
    // GetManager throws if the name belongs to an object of another class; a missing name gives
    // null, and the next call searches again.
    cache = facade().GetManager<T>(name);
    return cache.Get();
}

// The two getters only managers have use the same cache rule.
template MultiThreadManager* SiblingManagers::Cached(Engine::Ref<MultiThreadManager>&, const char*);
template NativeManager* SiblingManagers::Cached(Engine::Ref<NativeManager>&, const char*);

TesselAppFacade& SiblingManagers::facade() {
    // Fetched on first use, so constructing a manager or view does not touch the facade.
    if (!m_Facade) m_Facade = &TesselAppFacade::Instance();
    return *m_Facade;
}

LuaManager* SiblingManagers::GetLuaManager() { return Cached(m_LuaMgr, ManagerName::Lua); }
ResourceManager* SiblingManagers::GetResManager() { return Cached(m_ResMgr, ManagerName::Resource); }
NetworkManager* SiblingManagers::GetNetManager() { return Cached(m_NetMgr, ManagerName::Network); }
SoundManager* SiblingManagers::GetSoundManager() { return Cached(m_SoundMgr, ManagerName::Sound); }
TimerManager* SiblingManagers::GetTimerManager() { return Cached(m_TimerMgr, ManagerName::Timer); }
// Nothing registers under this name, so this returns null and repeats the lookup at each call.
ThreadManager* SiblingManagers::GetThreadManager() { return Cached(m_ThreadMgr, ManagerName::Thread); }
ObjectPoolManager* SiblingManagers::GetObjPoolManager() { return Cached(m_ObjectPoolMgr, ManagerName::ObjectPool); }

void SiblingManagers::RegisterMessage(IView* view, const std::vector<std::string>& messages) {
    if (!messages.empty()) Controller::Instance().RegisterViewCommand(view, messages);
}

void SiblingManagers::RemoveMessage(IView* view, const std::vector<std::string>& messages) {
    if (!messages.empty()) Controller::Instance().RemoveViewCommand(view, messages);
}

}  // namespace TesselFramework
