#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace Engine {

class Transform;

// World-space rotation of a transform, taken from its matrix (scale removed).
glm::quat GetWorldRotation(const Transform& transform);
// Sets the local rotation so the world rotation becomes `world`.
void SetWorldRotation(Transform& transform, const glm::quat& world);
// Position and rotation of a transform, without its scale.
glm::mat4 GetWorldPose(const Transform& transform);

}  // namespace Engine
