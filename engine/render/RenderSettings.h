#pragma once
#include <glm/vec4.hpp>

#include "engine/core/EngineSystem.h"

namespace Engine {

class Engine;

// Fog modes with the engine's values.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide lighting and fog of one engine (engine.GetSystem<RenderSettings>()).
// Scripts and effects read and set them; the software renderer draws
// sprites unlit and without fog.
class RenderSettings : public EngineSystem {
public:
    explicit RenderSettings(Engine&) {}

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

}  // namespace Engine
