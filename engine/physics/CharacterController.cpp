/*
 * Moves a capsule among the colliders of the physics world by stepping and pushing. Move splits
 * the motion into short steps and after each one calls PushOut, which shifts the transform out of
 * overlaps, bends the remaining steps along the surfaces and collects flags and hits. Flags,
 * grounded state and velocity are stored before the hits are delivered, so callbacks read the
 * finished result. SimpleMove adds gravity on top and relies on the grounded state that Move
 * leaves.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeContact.h"

namespace Engine {

namespace {

constexpr float kGroundNormal = 0.7f;  // about 45 degrees
// Leaving one collider can push the capsule into another, as in a corner, so the rounds repeat up
// to this limit.
constexpr int kPushRounds = 4;

}  // namespace

std::unique_ptr<Component> CharacterController::Clone() const {
    auto copy = std::make_unique<CharacterController>();
    CopyTo(*copy);
    copy->center = center;
    copy->radius = radius;
    copy->height = height;
    return copy;
}

void CharacterController::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    center = fields.GetVector3("center", center);
    radius = fields.Get("radius", radius);
    height = fields.Get("height", height);
}

ColliderShape CharacterController::GetWorldShape() const {
    return CapsuleCollider::MakeShape(WorldFrame(), center, radius, height, 1);
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    Transform* transform = GetTransform();
    const glm::vec3 start = transform->GetPosition();
    const float length = glm::length(motion);
    // Small steps, so that a fast move does not pass through thin colliders.
    const float stepLength = std::max(GetWorldShape().radius * 0.5f, 1e-3f);
    // Radius 0.5 gives steps of 0.25, so a motion of 2 takes 8. The lower bound of 1 lets a zero
    // motion still resolve overlaps; the cap of 1000 bounds the cost, and steps grow longer beyond
    // it.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, 1000);
    glm::vec3 step = motion / static_cast<float>(steps);
    std::vector<ControllerColliderHit> hits;
    int flags = 0;
    for (int i = 0; i < steps; ++i) {
        transform->SetPosition(transform->GetPosition() + step);
        for (int round = 0; round < kPushRounds; ++round)
            if (!PushOut(hits, step, start, flags)) break;
    }
    m_flags = static_cast<CollisionFlags>(flags);
    // Flags gather over all steps, so a touch below in any of them counts as grounded.
    m_grounded = (flags & static_cast<int>(CollisionFlags::Below)) != 0;
    const double dt = GetEngine().GetTime().deltaTime;
    // Measured from the displacement really achieved, so blocked motion lowers it.
    velocity = dt > 0.0 ? (transform->GetPosition() - start) / static_cast<float>(dt) : glm::vec3(0.0f);
    const glm::vec3 direction = length > 0.0f ? motion / length : glm::vec3(0.0f);
    for (ControllerColliderHit& hit : hits) {
        hit.moveDirection = direction;
        PhysicsWorld::DeliverTo(GetSceneObject(), [&](Component& c) { c.OnControllerColliderHit(hit); });
    }
    return m_flags;
}

// One round of pushing the capsule out of what it overlaps; false when it
// overlapped nothing.
bool CharacterController::PushOut(std::vector<ControllerColliderHit>& hits, glm::vec3& step,
                                  const glm::vec3& start, int& flags) {
    Transform* transform = GetTransform();
    const ColliderShape shape = GetWorldShape();
    const Bounds bounds = shape.GetBounds();
    bool pushed = false;
    for (Collider* other : GetEngine().GetSystem<PhysicsWorld>().GetColliders()) {
        if (other == this || other->isTrigger || other->GetSceneObject() == GetSceneObject()) continue;
        const ColliderShape otherShape = other->GetWorldShape();
        if (!bounds.Intersects(otherShape.GetBounds())) continue;
        // The shape is taken again because an earlier push in this round may have moved the
        // capsule.
        const std::optional<ShapeContact> contact = ShapeContact::Find(GetWorldShape(), otherShape);
        if (!contact || contact->depth <= 1e-5f) continue;
        // The push runs along the contact normal. A step of (0.2, -0.1, 0) on a floor with normal
        // (0, 1, 0) then becomes (0.2, 0, 0); a step already leading away is left as it is.
        transform->SetPosition(transform->GetPosition() + contact->normal * contact->depth);
        // Slide: the rest of the motion loses its part into the surface.
        step -= contact->normal * std::min(0.0f, glm::dot(step, contact->normal));
        pushed = true;
        if (contact->normal.y > kGroundNormal)
            flags |= static_cast<int>(CollisionFlags::Below);
        else if (contact->normal.y < -kGroundNormal)
            flags |= static_cast<int>(CollisionFlags::Above);
        else
            flags |= static_cast<int>(CollisionFlags::Sides);
        // Only the first contact with a collider in a Move is kept; its moveDirection is zero
        // until Move fills it in.
        const bool known = std::any_of(hits.begin(), hits.end(),
                                       [&](const ControllerColliderHit& h) { return h.collider == other; });
        if (!known) {
            const glm::vec3 point =
                contact->points.empty() ? transform->GetPosition() : contact->points.front();
            hits.push_back({other, this, point, contact->normal, glm::vec3(0.0f),
                            glm::length(transform->GetPosition() - start)});
        }
    }
    return pushed;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    // Fall speed builds up from frame to frame: with gravity -10 and dt 0.1 it is -1, then -2,
    // until a landing resets it to 0.
    m_fallSpeed += GetEngine().GetSystem<PhysicsWorld>().gravity.y * dt;
    Move(glm::vec3(speed.x, 0.0f, speed.z) * dt + glm::vec3(0.0f, m_fallSpeed * dt, 0.0f));
    if (m_grounded) m_fallSpeed = 0.0f;
    return m_grounded;
}

}  // namespace Engine
