/*
 * Answers nearest-point queries on the navigation mesh by brute force. Surfaces enter and leave
 * the list through Register and Unregister. SamplePosition moves the triangles of the listed
 * surfaces to world space and keeps the nearest point that ClosestOnTriangle finds. Nothing is
 * cached here, so a moved object or an edited triangle list counts at the next query.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

namespace {

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along that edge:
    // with a (0, 0, 0), b (4, 0, 0), c (0, 4, 0) and p (1, -1, 0), d1 is 4 and d3 is -12, giving
    // 0.25 and the point (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Past the corner and edge tests p projects inside the triangle, and the three areas become
    // weights that sum to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

void NavMesh::Register(NavMeshSurface& surface) {
    if (std::find(m_surfaces.begin(), m_surfaces.end(), &surface) == m_surfaces.end())
        m_surfaces.push_back(&surface);
}

void NavMesh::Unregister(NavMeshSurface& surface) {
    std::erase(m_surfaces, &surface);
}

std::optional<NavMeshHit> NavMesh::SamplePosition(Engine& engine, const glm::vec3& position,
                                                  float maxDistance, int areaMask) {
    // The negated test turns away NaN along with negative distances; 0 still accepts a point on
    // the mesh.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    std::optional<NavMeshHit> best;
    for (NavMeshSurface* surface : engine.GetSystem<NavMesh>().m_surfaces) {
        const glm::mat4 world = surface->GetTransform()->GetLocalToWorldMatrix();
        for (const NavMeshSurface::Triangle& t : surface->GetTriangles()) {
            if (!LayerMask::Includes(areaMask, t.area)) continue;
            const glm::vec3 a(world * glm::vec4(t.a, 1.0f));
            const glm::vec3 b(world * glm::vec4(t.b, 1.0f));
            const glm::vec3 c(world * glm::vec4(t.c, 1.0f));
            const glm::vec3 point = ClosestOnTriangle(position, a, b, c);
            const float distance = glm::length(point - position);
            // On a tie the triangle found first stays.
            if (distance > maxDistance || (best && distance >= best->distance)) continue;
            // Walked on from above whatever the winding: the normal faces up.
            glm::vec3 n = glm::cross(b - a, c - a);
            if (n.y < 0.0f) n = -n;
            // A triangle without area has a zero cross product and takes straight up instead of
            // dividing by zero.
            const float length = glm::length(n);
            best = NavMeshHit{point, length > 0.0f ? n / length : glm::vec3(0, 1, 0), distance, 1 << t.area,
                              true};
        }
    }
    return best;
}

}  // namespace Engine
