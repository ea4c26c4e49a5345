/*
 * Builds an object's matrices on request from its local position, rotation and scale, climbing the
 * parent chain each time, so no cached matrix can go stale.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace Engine {

glm::mat4 Transform::GetLocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    glm::mat4 m = GetLocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (SceneObject* p = GetSceneObject()->GetParent(); p; p = p->GetParent())
        m = p->GetTransform()->GetLocalMatrix() * m;
    return m;
}

std::unique_ptr<Component> Transform::Clone() const {
    auto copy = std::make_unique<Transform>();
    copy->m_localPosition = m_localPosition;
    copy->m_localRotation = m_localRotation;
    copy->m_localScale = m_localScale;
    return copy;
}

glm::vec3 Transform::GetPosition() const { return glm::vec3(GetLocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
    SceneObject* parent = GetSceneObject()->GetParent();
    if (!parent) {
        m_localPosition = world;
        return;
    }
    // A parent at (10, 0, 0) without rotation or scaling turns world (12, 0, 0) into local (2, 0,
    // 0).
    glm::mat4 inv = glm::inverse(parent->GetTransform()->GetLocalToWorldMatrix());
    m_localPosition = glm::vec3(inv * glm::vec4(world, 1.0f));
}

}  // namespace Engine
