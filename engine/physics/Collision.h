#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace Engine {

class Collider;
class Rigidbody;

// One point where two colliders touch. The normal points from the other
// collider towards the one receiving the record; separation is negative
// while they interpenetrate.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
};

// What a collision callback receives, seen from the receiving collider:
// the other collider and its rigidbody (null for a static collider), the
// other's velocity minus the receiver's, the contact points (none on exit)
// and the impulse the step applied to separate them.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
    glm::vec3 impulse{0.0f};
};

}  // namespace Engine
