/*
 * Decides whether a world point falls inside a component's rectangle, for this mask and others.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool IsInsideOwnRect(const Component& component, const glm::vec3& world) {
    // The point is tested in local space, so rotation and scale of the object are respected.
    const RectTransform* rect = component.GetSceneObject()->GetComponent<RectTransform>();
    return !rect || rect->ContainsLocalPoint(rect->WorldToLocal(world));
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 /*screen*/, const glm::vec3& world) const {
    return IsInsideOwnRect(*this, world);
}

}  // namespace Engine
