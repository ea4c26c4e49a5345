#pragma once
#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;
class PhysicsWorld;

// A 2D collider's area in world space (the xy plane): a circle, or a box
// with unit axes and half extents.
struct ColliderShape2D {
    bool circle = true;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    std::array<glm::vec2, 2> axes{glm::vec2(1, 0), glm::vec2(0, 1)};
    glm::vec2 halfExtents{0.0f};

    bool Contains(const glm::vec2& point) const;
    // Where a ray from `origin` along unit `direction` first meets the area
    // within `distance`: 0 (normal opposite the direction) when it starts inside.
    struct Hit {
        float distance = 0.0f;
        glm::vec2 normal{0.0f};
    };
    std::optional<Hit> Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance) const;
};

// Base of the 2D colliders, which serve the 2D queries (Physics2D) while
// enabled on an active object; they take no part in 3D contacts. The shape
// follows the object's position, rotation about z and lossy scale.
// Template fields shared by all: "isTrigger", "offset".
class Collider2D : public Component {
public:
    Collider2D() { m_frameCallbacks = false; }
    ~Collider2D() override;
    const char* ClassName() const override { return "Collider2D"; }

    bool isTrigger = false;
    glm::vec2 offset{0.0f};

    virtual ColliderShape2D GetWorldShape() const = 0;
    bool OverlapPoint(const glm::vec2& point) const { return GetWorldShape().Contains(point); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Collider2D& copy) const;
    void ReadColliderFields(const ComponentFields& fields);

    // The object's world placement in the xy plane.
    struct Frame {
        glm::vec2 origin{0.0f};
        std::array<glm::vec2, 2> axes{};
        glm::vec2 scale{1.0f};
        glm::vec2 Point(const glm::vec2& local) const;
    };
    Frame WorldFrame() const;

private:
    PhysicsWorld* m_world = nullptr;  // set while registered
};

}  // namespace Engine
