/*
 * Builds collision volumes and answers geometric questions about them: bounds, nearest point,
 * containment and ray entry. A sphere is stored as a capsule whose two ends coincide, so both
 * share the Rounded branch, and boxes take the other branch of each query. Rounded containment and
 * nearest point reduce to a distance from the core segment, while the box queries project onto the
 * box's axes. Raycast calls Contains first, and the entry math after it relies on the origin being
 * outside.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Entry distance of a ray into a sphere; none when it starts inside or misses.
std::optional<float> EnterSphere(const Ray& ray, const glm::vec3& center, float radius) {
    // Solves for the distance with a leading coefficient of 1, so the ray direction must have unit
    // length. From (-3, 0, 0) along +x at a unit sphere on the origin, b = -3, c = 8, h = 1 and t
    // = 3 - 1 = 2.
    const glm::vec3 oc = ray.origin - center;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return std::nullopt;
    const float h = b * b - c;
    if (h < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(h);
    return t >= 0.0f ? std::optional<float>(t) : std::nullopt;
}

// Entry distance into the side of the cylinder around [a, b], within its length.
std::optional<float> EnterCylinderSide(const Ray& ray, const glm::vec3& a, const glm::vec3& b, float radius) {
    const glm::vec3 ba = b - a;
    const glm::vec3 oa = ray.origin - a;
    const float baba = glm::dot(ba, ba);
    const float bard = glm::dot(ba, ray.direction);
    const float baoa = glm::dot(ba, oa);
    // The quadratic is scaled by the squared axis length, which avoids normalising the axis. With
    // a = (0, 0, 0), b = (0, 2, 0), radius 1 and a ray from (-3, 1, 0) along +x, qa = 4, qb = -12,
    // qc = 32, h = 16 and t = (12 - 4) / 4 = 2. For a sphere qa is 0, so the check below ends the
    // search here.
    const float qa = baba - bard * bard;
    if (qa < kEpsilon) return std::nullopt;  // parallel to the axis: the caps decide
    const float qb = baba * glm::dot(ray.direction, oa) - baoa * bard;
    const float qc = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
    const float h = qb * qb - qa * qc;
    if (h < 0.0f) return std::nullopt;
    const float t = (-qb - std::sqrt(h)) / qa;
    // Position along the axis in the same scale: 0 at a, baba at b. Entries beyond either end are
    // left to the end spheres.
    const float y = baoa + t * bard;
    if (t < 0.0f || y <= 0.0f || y >= baba) return std::nullopt;
    return t;
}

}  // namespace

bool Bounds::Intersects(const Bounds& other) const {
    // The comparisons are inclusive, so boxes that merely share a face intersect.
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A sphere's core has no length; returning its point avoids dividing by zero.
    if (length2 < kEpsilon) return a;
    const float t = std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) {
    return Capsule(center, center, radius);
}

ColliderShape ColliderShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape shape;
    shape.kind = Kind::Rounded;
    shape.a = a;
    shape.b = b;
    shape.center = (a + b) * 0.5f;
    shape.radius = std::max(0.0f, radius);
    return shape;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const std::array<glm::vec3, 3>& axes,
                                 const glm::vec3& halfExtents) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = axes;
    shape.halfExtents = glm::max(halfExtents, glm::vec3(0.0f));
    return shape;
}

Bounds ColliderShape::GetBounds() const {
    if (kind == Kind::Rounded) {
        const glm::vec3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    glm::vec3 extent(0.0f);
    // Each axis adds its absolute reach along x, y and z. Half extents of 1 turned 45 degrees
    // about z reach 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(axes[static_cast<size_t>(i)]) * halfExtents[i];
    return {center - extent, center + extent};
}

glm::vec3 ColliderShape::ClosestPoint(const glm::vec3& point) const {
    if (kind == Kind::Rounded) {
        const glm::vec3 core = ClosestOnSegment(a, b, point);
        const glm::vec3 d = point - core;
        const float length = glm::length(d);
        // With a radius of at least 0, a point on the core takes the first branch, so length is
        // not zero in the division.
        return length <= radius ? point : core + d * (radius / length);
    }
    const glm::vec3 d = point - center;
    glm::vec3 result = center;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = axes[static_cast<size_t>(i)];
        // Coordinates already within the half extent pass unchanged, so an inside point maps to
        // itself. At half extent 1, a coordinate of 3 becomes 1.
        result += axis * std::clamp(glm::dot(d, axis), -halfExtents[i], halfExtents[i]);
    }
    return result;
}

bool ColliderShape::Contains(const glm::vec3& point) const {
    if (kind == Kind::Rounded) {
        const glm::vec3 d = point - ClosestOnSegment(a, b, point);
        return glm::dot(d, d) <= radius * radius;
    }
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[static_cast<size_t>(i)])) > halfExtents[i]) return false;
    return true;
}

std::optional<ShapeHit> ColliderShape::Raycast(const Ray& ray, float maxDistance) const {
    if (glm::dot(ray.direction, ray.direction) < kEpsilon || Contains(ray.origin)) return std::nullopt;
    if (kind == Kind::Rounded) {
        // A capsule is the union of its side and two end spheres: the
        // nearest entry into any of them is the entry into the whole.
        std::optional<float> best = EnterSphere(ray, a, radius);
        for (std::optional<float> t : {EnterSphere(ray, b, radius), EnterCylinderSide(ray, a, b, radius)})
            if (t && (!best || *t < *best)) best = t;
        if (!best || *best > maxDistance) return std::nullopt;
        const glm::vec3 point = ray.GetPoint(*best);
        const glm::vec3 out = point - ClosestOnSegment(a, b, point);
        const float length = glm::length(out);
        // With a radius near zero the entry point lies on the core and gives no outward direction,
        // so the normal faces back along the ray.
        return ShapeHit{*best, length > kEpsilon ? out / length : -ray.direction};
    }
    // Slabs along the box's own axes.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    const glm::vec3 d = ray.origin - center;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = axes[static_cast<size_t>(i)];
        const float origin = glm::dot(d, axis);
        const float dir = glm::dot(ray.direction, axis);
        // A ray parallel to this pair of faces either misses for good or is not limited by them;
        // dividing by dir would blow up.
        if (std::abs(dir) < kEpsilon) {
            if (std::abs(origin) > halfExtents[i]) return std::nullopt;
            continue;
        }
        float t1 = (-halfExtents[i] - origin) / dir;
        float t2 = (halfExtents[i] - origin) / dir;
        // Travelling along +axis enters through the negative face, and the swap below handles the
        // opposite case. At half extent 1, origin -3 and dir 1, t1 = 2, t2 = 4 and the normal is
        // -axis.
        glm::vec3 faceNormal = -axis;
        if (t1 > t2) {
            std::swap(t1, t2);
            faceNormal = axis;
        }
        // The ray is inside the box once it has entered the last slab, so the largest entry sets
        // both distance and normal.
        if (t1 > tEnter) {
            tEnter = t1;
            normal = faceNormal;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    // The origin is outside, so a negative entry means the box lies behind the ray.
    if (tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
    return ShapeHit{tEnter, normal};
}

}  // namespace Engine
