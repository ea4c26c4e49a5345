#pragma once
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

namespace Engine {

class Engine;
class Collider;

// Where a ray met a collider. Scripts get an all-zero record (no collider)
// when nothing was hit.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
};

// Queries against the 3D colliders of an engine's physics world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray enters within `maxDistance`, on an object
    // whose layer is in `layerMask`. Triggers are hit too; a collider the ray
    // starts inside is not.
    static std::optional<RaycastHit> Raycast(Engine& engine, const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace Engine
