/*
 * Tests two shapes for overlap and describes their contact. Find picks one of three tests by the
 * kinds of the shapes: segments with a radius against each other, such a segment against a box, or
 * two boxes. Each test returns nothing as soon as it finds a gap, while shapes that just touch
 * count as a contact of depth 0. The mixed test wants the rounded shape first, so Find swaps the
 * arguments when needed and turns the normal back.
 */
#include "engine/physics/ShapeContact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Engine {

namespace {

// Compared with squared lengths in the segment and cross product tests, with plain lengths
// elsewhere: as a squared length it makes a segment shorter than about 0.001 count as a point.
constexpr float kEpsilon = 1e-6f;

// Closest points of segments [p1, q1] and [p2, q2].
std::pair<glm::vec3, glm::vec3> ClosestBetweenSegments(const glm::vec3& p1, const glm::vec3& q1,
                                                       const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return {p1, p2};
    if (a <= kEpsilon) {
        // The first segment is a point, so s stays 0 and p1 is projected onto the second; the
        // clamp keeps the result between its ends.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom falls to 0 for parallel segments, where no single closest pair exists: d1 = d2
            // = (2, 0, 0) gives 4 * 4 - 4 * 4 = 0. Starting from s = 0 is then as good as any
            // other choice.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // The line's closest point lies beyond an end of the second segment. Once t is pinned
            // to that end, the old s no longer fits it, so the end is projected onto the first
            // segment again.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

glm::vec3 Direction(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : fallback;
}

std::optional<ShapeContact> RoundedRounded(const ColliderShape& s1, const ColliderShape& s2) {
    const auto [p1, p2] = ClosestBetweenSegments(s1.a, s1.b, s2.a, s2.b);
    const float reach = s1.radius + s2.radius;
    const float distance = glm::length(p1 - p2);
    if (distance > reach) return std::nullopt;
    ShapeContact contact;
    // Crossing cores give no direction, so the centres decide, and straight up when those coincide
    // too. The normal therefore has unit length even for identical shapes.
    contact.normal = Direction(p1 - p2, Direction(s1.center - s2.center, glm::vec3(0, 1, 0)));
    contact.depth = reach - distance;
    // The middle of the overlap: radii 1 and 1 at distance 1.5 give depth 0.5 and a point 0.75
    // from p2, halfway between the cores.
    contact.points.push_back(p2 + contact.normal * (s2.radius - contact.depth * 0.5f));
    return contact;
}

// A rounded shape (first) against a box (second).
std::optional<ShapeContact> RoundedBox(const ColliderShape& round, const ColliderShape& box) {
    // Alternating projections between two convex sets converge on their
    // closest pair; a few rounds are plenty for a segment and a box.
    glm::vec3 core = round.center;
    glm::vec3 onBox = box.ClosestPoint(core);
    for (int i = 0; i < 12; ++i) {
        core = ClosestOnSegment(round.a, round.b, onBox);
        onBox = box.ClosestPoint(core);
    }
    const float distance = glm::length(core - onBox);
    if (distance > round.radius) return std::nullopt;
    ShapeContact contact;
    if (distance > kEpsilon) {
        contact.normal = (core - onBox) / distance;
        contact.depth = round.radius - distance;
        contact.points.push_back(onBox);
        return contact;
    }
    // The core is inside the box: leave through the nearest face.
    const glm::vec3 d = core - box.center;
    // Closest points coincide here and give no normal. With a half extent of 1, a core at 0.75
    // along that axis and radius 0.5, the gap is 0.25 and the depth 0.75, which moves the core to
    // 1.5, one radius outside the face.
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = box.axes[static_cast<size_t>(i)];
        const float along = glm::dot(d, axis);
        const float gap = box.halfExtents[i] - std::abs(along);
        if (gap < best) {
            best = gap;
            contact.normal = along >= 0.0f ? axis : -axis;
        }
    }
    contact.depth = best + round.radius;
    contact.points.push_back(core);
    return contact;
}

// Bit k of the index picks the side along axis k, so corner 5 (binary 101) is plus, minus, plus.
std::array<glm::vec3, 8> Corners(const ColliderShape& box) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p = box.center;
        for (int k = 0; k < 3; ++k)
            p += box.axes[static_cast<size_t>(k)] *
                 (((i >> k) & 1) ? box.halfExtents[k] : -box.halfExtents[k]);
        corners[static_cast<size_t>(i)] = p;
    }
    return corners;
}

// Half the length of the box's projection onto `axis`, which must have unit length for the result
// to be a distance.
float ProjectedRadius(const ColliderShape& box, const glm::vec3& axis) {
    float r = 0.0f;
    for (int k = 0; k < 3; ++k)
        r += box.halfExtents[k] * std::abs(glm::dot(box.axes[static_cast<size_t>(k)], axis));
    return r;
}

// Separating axes: the faces of both boxes and the cross products of their edges.
std::optional<ShapeContact> BoxBox(const ColliderShape& b1, const ColliderShape& b2) {
    std::vector<glm::vec3> candidates(b1.axes.begin(), b1.axes.end());
    candidates.insert(candidates.end(), b2.axes.begin(), b2.axes.end());
    for (const glm::vec3& u : b1.axes)
        for (const glm::vec3& v : b2.axes) {
            // Parallel edges have a cross product near zero, which cannot be normalised; the face
            // axes already cover that case.
            const glm::vec3 c = glm::cross(u, v);
            if (glm::dot(c, c) > kEpsilon) candidates.push_back(glm::normalize(c));
        }
    const glm::vec3 between = b1.center - b2.center;
    ShapeContact contact;
    contact.depth = std::numeric_limits<float>::infinity();
    // One axis with a gap proves the boxes apart; otherwise the axis of least overlap is the
    // shortest way out. Cubes of half extent 0.5 with centres 0.8 apart along x overlap by 0.2 on
    // x and 1 on y and z, so x wins. The strict comparison keeps the earlier axis on a tie, which
    // favours faces over edge pairs.
    for (const glm::vec3& axis : candidates) {
        const float distance = glm::dot(between, axis);
        const float overlap = ProjectedRadius(b1, axis) + ProjectedRadius(b2, axis) - std::abs(distance);
        if (overlap < 0.0f) return std::nullopt;
        if (overlap < contact.depth) {
            contact.depth = overlap;
            contact.normal = distance >= 0.0f ? axis : -axis;
        }
    }
    for (const glm::vec3& corner : Corners(b1))
        if (b2.Contains(corner)) contact.points.push_back(corner);
    for (const glm::vec3& corner : Corners(b2))
        if (b1.Contains(corner)) contact.points.push_back(corner);
    // Boxes can cross edge to edge with no corner inside the other, so one point between them
    // stands in and the list is not left empty.
    if (contact.points.empty())
        contact.points.push_back((b1.ClosestPoint(b2.center) + b2.ClosestPoint(b1.center)) * 0.5f);
    return contact;
}

}  // namespace

std::optional<ShapeContact> ShapeContact::Find(const ColliderShape& first, const ColliderShape& second) {
    using Kind = ColliderShape::Kind;
    if (first.kind == Kind::Rounded && second.kind == Kind::Rounded) return RoundedRounded(first, second);
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxBox(first, second);
    if (first.kind == Kind::Rounded) return RoundedBox(first, second);
    auto flipped = RoundedBox(second, first);
    if (flipped) flipped->normal = -flipped->normal;
    return flipped;
}

}  // namespace Engine
