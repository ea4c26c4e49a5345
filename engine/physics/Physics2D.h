#pragma once
#include <limits>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class Engine;
class Collider2D;

// Where a 2D ray met a collider; `collider` is null when nothing was hit
// (and every other field zero). `fraction` is distance over the ray's
// length (0 for an unlimited ray).
struct RaycastHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;
    Ref<Collider2D> collider;
};

// Queries against the 2D colliders of an engine's physics world.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider on a layer of `layerMask` that the ray from `origin`
    // meets within `distance`. A collider the ray starts inside is hit at
    // distance 0, so a zero direction probes the point itself (the first
    // enabled collider containing it). Triggers are hit too.
    static RaycastHit2D Raycast(Engine& engine, const glm::vec2& origin, const glm::vec2& direction,
                                float distance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace Engine
