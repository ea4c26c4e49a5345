#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center` (object space); the radius grows with the
// largest axis of the object's scale. Template fields: "isTrigger",
// "center", "radius".
class SphereCollider : public Collider {
public:
    const char* ClassName() const override { return "SphereCollider"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape GetWorldShape() const override;
};

}  // namespace Engine
