/*
 * Takes the world rotation out of a transform's matrix and turns a wanted world rotation back into
 * a local one.
 */
#include "engine/render/WorldPose.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

glm::quat RotationOf(const glm::mat4& m) {
    glm::mat3 axes(m);
    // The quaternion cast needs unit axes; an axis scaled to zero is left alone to avoid dividing
    // by zero.
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(axes[i]);
        if (length > 0.0f) axes[i] /= length;
    }
    return glm::normalize(glm::quat_cast(axes));
}

}  // namespace

glm::quat GetWorldRotation(const Transform& transform) {
    return RotationOf(transform.GetLocalToWorldMatrix());
}

void SetWorldRotation(Transform& transform, const glm::quat& world) {
    const SceneObject* parent = transform.GetSceneObject()->GetParent();
    const glm::quat parentRotation =
        parent ? GetWorldRotation(*parent->GetTransform()) : glm::quat(1, 0, 0, 0);
    // World is parent times local, so local is the parent's inverse times world.
    transform.SetLocalRotation(glm::normalize(glm::inverse(parentRotation) * world));
}

glm::mat4 GetWorldPose(const Transform& transform) {
    glm::mat4 pose = glm::mat4_cast(GetWorldRotation(transform));
    pose[3] = glm::vec4(transform.GetPosition(), 1.0f);
    return pose;
}

}  // namespace Engine
