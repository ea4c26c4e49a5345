#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace TesselFramework {

// Turning helpers for the motion components. The world is left-handed:
// +z forward, +y up, +x right. Euler angles are degrees applied z, then x,
// then y (so x pitches the forward axis down, y turns it towards +x).
namespace Orientation {

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

glm::vec3 Forward(const Engine::Transform& transform);
glm::vec3 Up(const Engine::Transform& transform);

// The rotation whose forward is `forward` and whose up leans to `up`; the
// identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);
// Turns the transform to face `target`; nothing when it stands on it.
void LookAt(Engine::Transform& transform, const glm::vec3& target, const glm::vec3& up = kWorldUp);
// The shortest rotation taking direction `from` to `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

glm::quat FromEuler(const glm::vec3& degrees);
// x in -90..90, y and z in -180..180.
glm::vec3 ToEuler(const glm::quat& rotation);

}  // namespace Orientation
}  // namespace TesselFramework
