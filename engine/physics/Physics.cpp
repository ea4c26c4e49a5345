#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

std::optional<RaycastHit> Physics::Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask) {
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    std::optional<RaycastHit> best;
    for (Collider* collider : engine.GetSystem<PhysicsWorld>().GetColliders()) {
        if (!LayerMask::Includes(layerMask, collider->GetSceneObject()->GetLayer())) continue;
        const float reach = best ? best->distance : maxDistance;
        const std::optional<ShapeHit> hit = collider->GetWorldShape().Raycast(ray, reach);
        if (hit && (!best || hit->distance < best->distance))
            best = RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance, collider};
    }
    return best;
}

}  // namespace Engine
