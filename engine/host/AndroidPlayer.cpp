/*
 * Keeps one process-wide host activity behind a mutex: Attach replaces it, Detach clears it and
 * currentActivity hands out a shared pointer to it.
 */
#include "engine/host/AndroidPlayer.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/host/AndroidHost.h"

namespace Engine {

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<AndroidHost> activity;
};

Current& TheCurrent() {
    static Current current;
    return current;
}

}  // namespace

// The returned pointer shares ownership, so the host outlives a Detach while a caller still holds
// it.
std::shared_ptr<AndroidHost> AndroidPlayer::currentActivity() {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mutex);
    return c.activity;
}

void AndroidPlayer::Attach(Engine& engine, std::shared_ptr<AndroidHost> host) {
    engine.GetApplication().SetPlatform(Platform);
    Current& c = TheCurrent();
    std::lock_guard lock(c.mutex);
    c.activity = std::move(host);
}

void AndroidPlayer::Detach() {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mutex);
    c.activity.reset();
}

// Detach does not change this answer, which follows the application's platform name.
bool AndroidPlayer::IsAndroid() {
    Engine* engine = Engine::Instance();
    return engine && engine->GetApplication().GetPlatform() == Platform;
}

}  // namespace Engine
