/*
 * Answers ray, overlap and penetration queries by testing the colliders registered in the engine's
 * PhysicsWorld one after another. The world queries filter by trigger setting and layer first,
 * then hand the collider's current world shape to ColliderShape or ShapeContact. The
 * single-collider calls skip that filter.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeContact.h"

namespace Engine {

namespace {

bool Counts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore && collider.isTrigger) return false;
    return LayerMask::Includes(layerMask, collider.GetSceneObject()->GetLayer());
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Written as a negated comparison so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    std::optional<RaycastHit> best;
    for (Collider* collider : engine.GetSystem<PhysicsWorld>().GetColliders()) {
        if (!Counts(*collider, layerMask, triggers)) continue;
        // The best distance so far becomes the reach for the next collider, so farther ones drop
        // out early. On an exact tie the strict comparison below keeps the collider registered
        // first.
        const std::optional<RaycastHit> hit = Raycast(*collider, ray, best ? best->distance : maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(Collider& collider, const Ray& ray, float maxDistance) {
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    const std::optional<ShapeHit> hit = collider.GetWorldShape().Raycast(ray, maxDistance);
    if (!hit) return std::nullopt;
    return RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance, &collider};
}

std::vector<Collider*> Physics::OverlapSphere(Engine& engine, const glm::vec3& center, float radius,
                                              int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    // The Sphere factory raises a negative radius to 0, which would turn bad input into a point
    // test; it is refused here instead.
    if (!(radius >= 0.0f)) return found;
    const ColliderShape sphere = ColliderShape::Sphere(center, radius);
    for (Collider* collider : engine.GetSystem<PhysicsWorld>().GetColliders())
        if (Counts(*collider, layerMask, triggers) && ShapeContact::Find(sphere, collider->GetWorldShape()))
            found.push_back(collider);
    return found;
}

std::optional<Penetration> Physics::ComputePenetration(const ColliderShape& shape, const Collider& collider) {
    // The contact normal points from the second shape towards the first, so passing `shape` first
    // makes it the direction that moves `shape` out.
    const std::optional<ShapeContact> contact = ShapeContact::Find(shape, collider.GetWorldShape());
    if (!contact) return std::nullopt;
    return Penetration{contact->normal, contact->depth};
}

}  // namespace Engine
