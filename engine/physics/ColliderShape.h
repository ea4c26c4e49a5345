#pragma once
#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"

namespace Engine {

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 GetCenter() const { return (min + max) * 0.5f; }
    glm::vec3 GetSize() const { return max - min; }
    bool Intersects(const Bounds& other) const;
};

// Where a ray enters a shape: the distance along the ray and the outward normal there.
struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// A collider's volume in world space. Spheres and capsules are a core
// segment swept by a radius (a sphere's segment is a point); boxes are
// oriented boxes with orthonormal axes and half extents.
struct ColliderShape {
    enum class Kind { Rounded, Box };

    static ColliderShape Sphere(const glm::vec3& center, float radius);
    static ColliderShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static ColliderShape Box(const glm::vec3& center, const std::array<glm::vec3, 3>& axes,
                             const glm::vec3& halfExtents);

    Kind kind = Kind::Rounded;
    glm::vec3 center{0.0f};
    // Rounded: the core segment and the radius.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    // Box: the axes and the half size along each.
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 halfExtents{0.0f};

    Bounds GetBounds() const;
    // The point of the shape (surface or inside) nearest to `point`.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    bool Contains(const glm::vec3& point) const;
    // Where the ray enters the shape within `maxDistance`; a ray that starts
    // inside does not hit it.
    std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const;
};

// The point of segment [a, b] nearest to `point`.
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);

}  // namespace Engine
