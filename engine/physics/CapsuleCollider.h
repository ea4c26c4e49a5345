#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` (object space): `height` end to end along the
// object's axis `direction` (0 x, 1 y, 2 z), hemispheres of `radius`.
// Template fields: "isTrigger", "center", "radius", "height", "direction".
class CapsuleCollider : public Collider {
public:
    const char* ClassName() const override { return "CapsuleCollider"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape GetWorldShape() const override;

    // The capsule of an object frame; shared with the character controller.
    static ColliderShape MakeShape(const Frame& frame, const glm::vec3& center, float radius, float height,
                                   int direction);
};

}  // namespace Engine
