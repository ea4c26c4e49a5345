#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle of `radius` around `offset` (object space); the radius grows
// with the larger of the object's x and y scale. Template fields:
// "isTrigger", "offset", "radius".
class CircleCollider2D : public Collider2D {
public:
    const char* ClassName() const override { return "CircleCollider2D"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    float radius = 0.5f;

    ColliderShape2D GetWorldShape() const override;
};

}  // namespace Engine
