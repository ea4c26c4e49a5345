#pragma once
#include <memory>

namespace Engine {

class AndroidHost;
class Engine;

// The engine's side of the Android runtime: which host activity is current,
// and whether the application runs as an Android one.
class AndroidPlayer {
public:
    // The platform name an Android application reports.
    static constexpr const char* Platform = "Android";

    // The host application's current activity; null when none is attached.
    static std::shared_ptr<AndroidHost> currentActivity();

    // Makes `host` the current activity and has `engine`'s application
    // report the Android platform. The engine's data path should be
    // host->GetDataPath() (set it in EngineConfig).
    static void Attach(Engine& engine, std::shared_ptr<AndroidHost> host);
    // Forgets the current activity.
    static void Detach();

    // True while the engine of this process reports the Android platform.
    static bool IsAndroid();
};

}  // namespace Engine
