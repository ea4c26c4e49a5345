#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box around `center` (object space) of `size`. Template fields:
// "isTrigger", "center", "size".
class BoxCollider : public Collider {
public:
    const char* ClassName() const override { return "BoxCollider"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ColliderShape GetWorldShape() const override;
};

}  // namespace Engine
