#pragma once
#include <cstdint>

namespace Engine {

// Frame timing, updated by the engine at the start of every frame.
struct Time {
    double deltaTime = 0.0;          // scaled seconds of the current frame
    double unscaledDeltaTime = 0.0;  // real seconds of the current frame
    double time = 0.0;               // scaled seconds since start-up (game time)
    double unscaledTime = 0.0;       // real seconds since start-up, at frame start
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long stall does not run hundreds of fixed steps
    int64_t frameCount = 0;
};

}  // namespace Engine
