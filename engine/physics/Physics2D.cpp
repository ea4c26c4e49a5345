/*
 * Finds the nearest 2D collider along a ray by walking the colliders registered in the engine's
 * PhysicsWorld and narrowing the reach after each hit. A null collider in the running result marks
 * that nothing has been hit yet.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

RaycastHit2D Physics2D::Raycast(Engine& engine, const glm::vec2& origin, const glm::vec2& direction,
                                float distance, int layerMask) {
    RaycastHit2D best;
    if (!(distance >= 0.0f)) return best;
    const float length = glm::length(direction);
    // Normalising makes hit distances world lengths whatever the direction's size; a zero
    // direction stays zero instead of dividing by zero.
    const glm::vec2 unit = length > 0.0f ? direction / length : glm::vec2(0.0f);
    for (Collider2D* collider : engine.GetSystem<PhysicsWorld>().GetColliders2D()) {
        if (!LayerMask::Includes(layerMask, collider->GetSceneObject()->GetLayer())) continue;
        const float reach = best.collider ? best.distance : distance;
        const auto hit = collider->GetWorldShape().Raycast(origin, unit, reach);
        // An equal distance does not replace the earlier hit, so registration order settles ties.
        if (!hit || (best.collider && hit->distance >= best.distance)) continue;
        best.point = origin + unit * hit->distance;
        best.normal = hit->normal;
        best.distance = hit->distance;
        // A hit at 4 on a ray of length 10 gives 0.4; an infinite or zero length has no usable
        // ratio and gives 0.
        best.fraction = std::isfinite(distance) && distance > 0.0f ? hit->distance / distance : 0.0f;
        best.collider = collider;
    }
    return best;
}

}  // namespace Engine
