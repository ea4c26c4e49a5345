#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;
class PhysicsWorld;

// Makes its object (and the colliders on it and below it) a body of the
// physics world. A non-kinematic body falls under the world's gravity when
// `useGravity` is set, moves by its velocity every fixed step and is pushed
// out of the colliders it runs into; a kinematic body moves only when the
// game moves it. Template fields: "mass", "isKinematic", "useGravity",
// "velocity".
class Rigidbody : public Component {
public:
    Rigidbody() { m_frameCallbacks = false; }
    ~Rigidbody() override;

    const char* ClassName() const override { return "Rigidbody"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};

    // Adds `impulse` (mass times velocity change) to the velocity at once;
    // no effect on a kinematic body.
    void AddImpulse(const glm::vec3& impulse);
    // 1 / mass for a moving body, 0 for a kinematic one or a mass of 0 or less.
    float GetInverseMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsWorld* m_world = nullptr;  // set while registered
};

}  // namespace Engine
