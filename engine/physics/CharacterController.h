#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace Engine {

// Which sides of a character controller touched something in its last Move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

// An upright capsule moved by the game, not by the physics world: Move
// slides it along the non-trigger colliders it meets, and every collider
// it hits in a call is reported once, after the motion, to the enabled
// components of its object (OnControllerColliderHit). It is a collider
// itself: triggers it enters report, and moving rigidbodies bump into it.
// Template fields: "isTrigger", "center", "radius", "height".
class CharacterController : public Collider {
public:
    const char* ClassName() const override { return "CharacterController"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    // The controller's velocity over its last Move (world units per second).
    glm::vec3 velocity{0.0f};

    ColliderShape GetWorldShape() const override;

    // Moves by `motion` (world space) and returns which sides touched.
    CollisionFlags Move(const glm::vec3& motion);
    // Moves at `speed` (units per second, its y ignored) for this frame,
    // falling under the world's gravity; returns isGrounded.
    bool SimpleMove(const glm::vec3& speed);
    // True when the last Move ended touching something below.
    bool IsGrounded() const { return m_grounded; }
    CollisionFlags GetCollisionFlags() const { return m_flags; }

private:
    bool PushOut(std::vector<ControllerColliderHit>& hits, glm::vec3& step, const glm::vec3& start,
                 int& flags);

    bool m_grounded = false;
    CollisionFlags m_flags = CollisionFlags::None;
    float m_fallSpeed = 0.0f;
};

}  // namespace Engine
