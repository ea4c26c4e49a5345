/*
 * Each draw raises a counter, and Update sets the flag when the counter has moved since the
 * previous Update.
 */
#include "framework/scene/IsRendering.h"

#include "engine/core/Engine.h"

namespace TesselFramework {

void IsRendering::OnWillRenderObject(const Engine::Camera&) {
    currentTime = static_cast<float>(GetEngine().GetTime().time);
    ++m_draws;
}

void IsRendering::Update() {
    isRendering = m_draws != m_drawsSeen;
    m_drawsSeen = m_draws;
    lastTime = currentTime;
}

}  // namespace TesselFramework
