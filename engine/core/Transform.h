#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

// Position, rotation and scale relative to the parent object. Every scene
// object has one, created with it.
class Transform : public Component {
public:
    Transform() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Transform"; }
    std::unique_ptr<Component> Clone() const override;

    const glm::vec3& GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p) { m_localPosition = p; }
    const glm::quat& GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& r) { m_localRotation = r; }
    const glm::vec3& GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) { m_localScale = s; }

    // Matrices composed up the parent chain.
    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world);

private:
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace Engine
