/*
 * Turns a distance into a position and a heading on a closed loop of points. A query gathers the
 * current world positions, sums the straight gaps between them, wraps the distance into that sum
 * and walks the gaps to the one it falls in. Nothing is cached between queries, so a moved
 * waypoint takes effect at once. On a copy, Awake completes the reference list that Clone
 * registers.
 */
#include "framework/scene/WaypointCircuit.h"

#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

namespace {

// How far ahead the route direction is taken.
constexpr float kLookAhead = 0.1f;

// At t = 0 this gives p1 and at t = 1 it gives p2, so neighbouring pieces meet at the waypoints.
// p0 and p3 only shape the bend: the slope at p1 is half of p2 - p0.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
}

float LengthOf(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
        length += glm::distance(points[i], points[(i + 1) % points.size()]);
    return length;
}

}  // namespace

std::unique_ptr<Engine::Component> WaypointCircuit::Clone() const {
    auto copy = std::make_unique<WaypointCircuit>();
    copy->m_copies.AddList(*this, waypoints, copy->waypoints);
    copy->smoothRoute = smoothRoute;
    return copy;
}

void WaypointCircuit::Awake() {
    m_copies.Resolve(*this);
}

void WaypointCircuit::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReferences<Engine::Transform>(
        "waypoints", [this](Engine::Transform* target) { waypoints.emplace_back(target); });
    smoothRoute = fields.Get("smoothRoute", smoothRoute);
}

std::vector<glm::vec3> WaypointCircuit::Points() const {
    std::vector<glm::vec3> points;
    // Children stand in only for an empty list. A list whose targets are all gone yields no
    // points, and PositionOn then falls back to this object's own position.
    if (!waypoints.empty()) {
        for (const auto& w : waypoints)
            if (const Engine::Transform* t = w.Get()) points.push_back(t->GetPosition());
    } else {
        for (const auto& child : GetSceneObject()->GetChildren())
            points.push_back(child->GetTransform()->GetPosition());
    }
    return points;
}

float WaypointCircuit::GetLength() const {
    return LengthOf(Points());
}

glm::vec3 WaypointCircuit::GetRoutePosition(float distance) const {
    const std::vector<glm::vec3> points = Points();
    return PositionOn(points, LengthOf(points), distance);
}

glm::vec3 WaypointCircuit::PositionOn(const std::vector<glm::vec3>& points, float length,
                                      float distance) const {
    if (points.empty()) return GetTransform()->GetPosition();
    const size_t n = points.size();
    if (!(length > 0.0f)) return points[0];
    // fmod keeps the sign of its first argument: with length 10, distance -3 gives -3, which
    // becomes 7.
    float along = std::fmod(distance, length);
    if (along < 0.0f) along += length;
    size_t i = 0;
    float segment = glm::distance(points[0], points[1 % n]);
    // With gaps 3, 4 and 5, distance 8 leaves 5 and then 1, so i is 2 and t is 1 / 5. The test on
    // i keeps rounding from stepping past the closing gap.
    while (along > segment && i + 1 < n) {
        along -= segment;
        ++i;
        segment = glm::distance(points[i], points[(i + 1) % n]);
    }
    const float t = segment > 0.0f ? along / segment : 0.0f;
    const glm::vec3& p1 = points[i];
    const glm::vec3& p2 = points[(i + 1) % n];
    if (!smoothRoute) return p1 + (p2 - p1) * t;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero when i is 0.
    return CatmullRom(points[(i + n - 1) % n], p1, p2, points[(i + 2) % n], t);
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    // The waypoints once for both positions: this runs every frame for every follower.
    const std::vector<glm::vec3> points = Points();
    const float length = LengthOf(points);
    RoutePoint point;
    point.position = PositionOn(points, length, distance);
    const glm::vec3 ahead = PositionOn(points, length, distance + kLookAhead) - point.position;
    if (glm::dot(ahead, ahead) > 1e-12f) point.direction = glm::normalize(ahead);
    return point;
}

}  // namespace TesselFramework
