/*
 * Builds and takes apart rotations for the motion components, mostly as pure functions on vectors
 * and quaternions. LookAt is the one that changes a transform: it makes a direction, passes it to
 * LookRotation and writes the world rotation. Directions too short to normalize yield the
 * identity, or no change in LookAt, instead of NaN values.
 */
#include "framework/scene/Orientation.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/WorldPose.h"

namespace TesselFramework::Orientation {

namespace {

// Compared with squared lengths, so it stands for a length of one millionth.
constexpr float kTiny = 1e-12f;

}  // namespace

glm::vec3 Forward(const Engine::Transform& transform) {
    return Engine::GetWorldRotation(transform) * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Up(const Engine::Transform& transform) {
    return Engine::GetWorldRotation(transform) * kWorldUp;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < kTiny) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    // Looking straight along the up axis: any roll will do, keep one stable.
    glm::vec3 u = up;
    if (glm::dot(u, u) < kTiny || glm::length(glm::cross(f, glm::normalize(u))) < 1e-4f)
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(f, glm::normalize(u)));
}

void LookAt(Engine::Transform& transform, const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - transform.GetPosition();
    if (glm::dot(direction, direction) < kTiny) return;
    Engine::SetWorldRotation(transform, LookRotation(direction, up));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < kTiny || glm::dot(to, to) < kTiny) return glm::quat(1, 0, 0, 0);
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    if (glm::dot(a, b) < -0.99999f) {
        // Opposite: half a turn about any axis square to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // Adding 1 to the cosine gives, once normalized, the quaternion of the full angle without any
    // trigonometry. From +z to +x the dot is 0 and the cross is +y, so (1, 0, 1, 0) normalizes to
    // a 90 degree turn about y.
    return glm::normalize(glm::quat(1.0f + glm::dot(a, b), axis.x, axis.y, axis.z));
}

// The rightmost factor acts first. ToEuler relies on this exact order, so the two must change
// together.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    const glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 u = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 r = rotation * glm::vec3(1, 0, 0);
    const float x = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
    // Here y and z turn about the same line and can't be told apart. Angles (90, 30, 10) come back
    // as (90, 20, 0), which is the same rotation.
    if (std::abs(f.y) > 0.99999f)  // straight up or down: put all the turn in y
        return glm::degrees(glm::vec3(x, std::atan2(-r.z, r.x), 0.0f));
    return glm::degrees(glm::vec3(x, std::atan2(f.x, f.z), std::atan2(r.y, u.y)));
}

}  // namespace TesselFramework::Orientation
