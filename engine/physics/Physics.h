#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"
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

// Whether a query counts trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

// How far a shape must move, and which way, to stop overlapping a collider.
struct Penetration {
    glm::vec3 direction{0.0f};
    float distance = 0.0f;
};

// Queries against the 3D colliders of an engine's physics world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray enters within `maxDistance`, on an object
    // whose layer is in `layerMask`. Triggers are hit unless told otherwise;
    // a collider the ray starts inside is not.
    static std::optional<RaycastHit> Raycast(
        Engine& engine, const Ray& ray, float maxDistance = kInfinity,
        int layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same against one collider alone, whatever its layer or state.
    static std::optional<RaycastHit> Raycast(Collider& collider, const Ray& ray, float maxDistance);

    // The enabled colliders on layers of `layerMask` that overlap the sphere
    // (touching counts), in the order they were enabled. A sphere cast of
    // length 0 is this test.
    static std::vector<Collider*> OverlapSphere(
        Engine& engine, const glm::vec3& center, float radius,
        int layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // How to move `shape` out of `collider` (as the collider is placed now);
    // none when they do not overlap.
    static std::optional<Penetration> ComputePenetration(const ColliderShape& shape,
                                                         const Collider& collider);
};

}  // namespace Engine
