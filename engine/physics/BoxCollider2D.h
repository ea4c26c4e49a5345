#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of `size` around `offset` (object space). Template fields:
// "isTrigger", "offset", "size".
class BoxCollider2D : public Collider2D {
public:
    const char* ClassName() const override { return "BoxCollider2D"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec2 size{1.0f};

    ColliderShape2D GetWorldShape() const override;
};

}  // namespace Engine
