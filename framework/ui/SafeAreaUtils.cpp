/*
 * Builds a rect at the origin from the screen's size at the moment of the call, so callers holding
 * it see no later resize.
 */
#include "framework/ui/SafeAreaUtils.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

namespace TesselFramework {

Engine::Rect SafeAreaUtils::Get(Engine::Engine& engine) {
    const Engine::Screen& screen = engine.GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
}

}  // namespace TesselFramework
