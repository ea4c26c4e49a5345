#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderObjectListener.h"

namespace TesselFramework {

// Tells scripts whether its object was drawn since the previous frame:
// `isRendering` is refreshed at each frame's update pass from the drawing of
// the frame before. `lastTime`/`currentTime` hold the game time of the last
// two draws seen; the flag itself counts draws, so it stays right while the
// game is paused by a time scale of 0.
class IsRendering : public Engine::Component, public Engine::RenderObjectListener {
public:
    const char* ClassName() const override { return "IsRendering"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IsRendering>(); }

    void Update() override;
    void OnWillRenderObject(const Engine::Camera& camera) override;

    float lastTime = 0.0f;
    float currentTime = 0.0f;
    bool isRendering = false;

private:
    std::uint64_t m_draws = 0;
    std::uint64_t m_drawsSeen = 0;
};

}  // namespace TesselFramework
