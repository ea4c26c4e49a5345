/*
 * Answers point and ray queries on world-space circles and boxes, and gives the 2D colliders their
 * registration and placement. OnEnable enters the collider in the physics world; OnDisable
 * withdraws it, or the destructor if it is still entered. Derived classes place their shape with
 * WorldFrame and Frame::Point, and Contains and Raycast then work on that shape without the
 * transform.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
constexpr float kEpsilon = 1e-6f;
}

bool ColliderShape2D::Contains(const glm::vec2& point) const {
    const glm::vec2 d = point - center;
    if (circle) return glm::dot(d, d) <= radius * radius;
    // The offset from the centre is projected on each unit axis; points on the border count as
    // inside.
    return std::abs(glm::dot(d, axes[0])) <= halfExtents.x && std::abs(glm::dot(d, axes[1])) <= halfExtents.y;
}

std::optional<ColliderShape2D::Hit> ColliderShape2D::Raycast(const glm::vec2& origin,
                                                             const glm::vec2& direction,
                                                             float distance) const {
    if (Contains(origin)) return Hit{0.0f, -direction};
    if (glm::dot(direction, direction) < kEpsilon) return std::nullopt;
    const glm::vec2 d = origin - center;
    if (circle) {
        const float b = glm::dot(d, direction);
        // Solving for the distance this way needs a unit direction: from (-3, 0) along (1, 0) to a
        // circle of radius 1 at the origin, b is -3, h is 1 and t is 2.
        const float h = b * b - (glm::dot(d, d) - radius * radius);
        if (h < 0.0f) return std::nullopt;
        const float t = -b - std::sqrt(h);
        if (t < 0.0f || t > distance) return std::nullopt;
        return Hit{t, glm::normalize(origin + direction * t - center)};
    }
    // The ray is inside the box while it is between both pairs of sides at once, so the latest
    // entry and the earliest exit decide.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    glm::vec2 normal(0.0f);
    for (int i = 0; i < 2; ++i) {
        const glm::vec2& axis = axes[static_cast<size_t>(i)];
        const float o = glm::dot(d, axis);
        const float v = glm::dot(direction, axis);
        // A ray parallel to these sides never crosses them; it misses if it starts outside, and
        // otherwise the other axis decides.
        if (std::abs(v) < kEpsilon) {
            if (std::abs(o) > halfExtents[i]) return std::nullopt;
            continue;
        }
        float t1 = (-halfExtents[i] - o) / v;
        float t2 = (halfExtents[i] - o) / v;
        glm::vec2 face = -axis;
        // A ray running against the axis enters through the positive side, so the distances and
        // the face swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            face = axis;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            normal = face;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (tEnter < 0.0f || tEnter > distance) return std::nullopt;
    return Hit{tEnter, normal};
}

Collider2D::~Collider2D() {
    if (m_world) m_world->Unregister(*this);
}

void Collider2D::OnEnable() {
    m_world = &GetEngine().GetSystem<PhysicsWorld>();
    m_world->Register(*this);
}

void Collider2D::OnDisable() {
    if (!m_world) return;
    PhysicsWorld* world = m_world;
    m_world = nullptr;
    world->Unregister(*this);
}

void Collider2D::CopyTo(Collider2D& copy) const {
    copy.isTrigger = isTrigger;
    copy.offset = offset;
}

void Collider2D::ReadColliderFields(const ComponentFields& fields) {
    isTrigger = fields.Get("isTrigger", isTrigger);
    const glm::vec3 o = fields.GetVector3("offset", glm::vec3(offset, 0.0f));
    offset = glm::vec2(o);
}

glm::vec2 Collider2D::Frame::Point(const glm::vec2& local) const {
    return origin + axes[0] * (local.x * scale.x) + axes[1] * (local.y * scale.y);
}

Collider2D::Frame Collider2D::WorldFrame() const {
    const glm::mat4 m = GetTransform()->GetLocalToWorldMatrix();
    Frame frame;
    frame.origin = glm::vec2(m[3]);
    for (int i = 0; i < 2; ++i) {
        // Only the x and y parts count, so tilting the object out of the plane shortens its scale.
        const glm::vec2 column(m[i]);
        const float length = glm::length(column);
        frame.scale[i] = length;
        frame.axes[static_cast<size_t>(i)] = length > kEpsilon ? column / length : glm::vec2(i == 0, i == 1);
    }
    return frame;
}

}  // namespace Engine
