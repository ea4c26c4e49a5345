#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace Engine {

class ComponentFields;
class PhysicsWorld;
class Rigidbody;

// Base of the 3D colliders: a volume that takes part in contacts and ray
// casts while it is enabled on an active object. Its shape follows the
// object's transform (position, rotation and lossy scale) at every query.
// Template field shared by all colliders: "isTrigger".
class Collider : public Component {
public:
    Collider() { m_frameCallbacks = false; }
    ~Collider() override;

    const char* ClassName() const override { return "Collider"; }

    bool isTrigger = false;

    // The shape in world space, from the object's transform now.
    virtual ColliderShape GetWorldShape() const = 0;
    Bounds GetBounds() const { return GetWorldShape().GetBounds(); }
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return GetWorldShape().ClosestPoint(point); }

    // The rigidbody of this object or of its nearest ancestor that has one.
    Rigidbody* GetAttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Collider& copy) const;
    void ReadColliderFields(const ComponentFields& fields);

    // The object's world placement: unit axes and the scale along each.
    struct Frame {
        glm::mat4 matrix{1.0f};
        std::array<glm::vec3, 3> axes{};
        glm::vec3 scale{1.0f};
        glm::vec3 Point(const glm::vec3& local) const;
    };
    Frame WorldFrame() const;

private:
    PhysicsWorld* m_world = nullptr;  // set while registered
};

}  // namespace Engine
