#pragma once

namespace TesselFramework {

// Forward declarations of the manager classes the cached getters are typed with.
class LuaManager;
class ResourceManager;
class NetworkManager;
class SoundManager;
class TimerManager;
class ThreadManager;
class ObjectPoolManager;
class MultiThreadManager;
class NativeManager;
class IView;
class TesselAppFacade;

}  // namespace TesselFramework
