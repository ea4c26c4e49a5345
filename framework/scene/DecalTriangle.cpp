/*
 * Cuts decal triangles at the faces of the decal box. Slice measures each corner along the face
 * normal, hands mixed cases to SliceAround with the odd corner first, and new corners come from
 * Vertex::Lerp. Results are appended, so the output of one face can be the input for the next, but
 * through a separate list: the input triangle must not live in `out`, which may reallocate while
 * it is still being read.
 */
#include "framework/scene/DecalTriangle.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace TesselFramework::Decal {

namespace {

// The fraction of the edge at which the distance reaches 1: from 0.5 to 2 it is 0.5 / 1.5 = 0.33.
// Callers pass ends strictly on opposite sides of 1, so the divisor is never zero.
float EdgeFactor(float from, float to) {
    return (1.0f - from) / (to - from);
}

// `a` is the odd corner: the only one inside (`aInside`) or the only one outside.
void SliceAround(const Vertex& a, const Vertex& b, const Vertex& c, float fa, float fb, float fc,
                 bool aInside, std::vector<Triangle>& out) {
    const Vertex onAB = Vertex::Lerp(a, b, EdgeFactor(fa, fb));
    const Vertex onAC = Vertex::Lerp(a, c, EdgeFactor(fa, fc));
    if (aInside) {
        out.push_back({a, onAB, onAC});
    } else {
        // Cutting off one corner leaves the quad b, c, onAC, onAB, split here along b to onAC with
        // the corner order kept.
        out.push_back({b, c, onAC});
        out.push_back({b, onAC, onAB});
    }
}

}  // namespace

Vertex Vertex::Lerp(const Vertex& a, const Vertex& b, float d) {
    Vertex v;
    v.position = a.position + (b.position - a.position) * d;
    v.normal = a.normal + (b.normal - a.normal) * d;
    v.uv = a.uv + (b.uv - a.uv) * d;
    v.tangent = glm::vec4(glm::vec3(a.tangent) + (glm::vec3(b.tangent) - glm::vec3(a.tangent)) * d, 0.0f);
    return v;
}

void Triangle::Slice(const Triangle& t, const glm::vec3& n, std::vector<Triangle>& out) {
    const float fa = glm::dot(t.A.position, n);
    const float fb = glm::dot(t.B.position, n);
    const float fc = glm::dot(t.C.position, n);
    if (fa > 1 && fb > 1 && fc > 1) return;
    // The corners are rotated, never swapped, to bring the odd one to the front; a swap would flip
    // the winding.
    if (fa < 1 && fb > 1 && fc > 1) return SliceAround(t.A, t.B, t.C, fa, fb, fc, true, out);
    if (fb < 1 && fc > 1 && fa > 1) return SliceAround(t.B, t.C, t.A, fb, fc, fa, true, out);
    if (fc < 1 && fa > 1 && fb > 1) return SliceAround(t.C, t.A, t.B, fc, fa, fb, true, out);
    if (fa > 1 && fb < 1 && fc < 1) return SliceAround(t.A, t.B, t.C, fa, fb, fc, false, out);
    if (fb > 1 && fc < 1 && fa < 1) return SliceAround(t.B, t.C, t.A, fb, fc, fa, false, out);
    if (fc > 1 && fa < 1 && fb < 1) return SliceAround(t.C, t.A, t.B, fc, fa, fb, false, out);
    out.push_back(t);
}

bool IsInsideUnitCube(const glm::vec3& p) {
    return std::abs(p.x) <= 1 && std::abs(p.y) <= 1 && std::abs(p.z) <= 1;
}

}  // namespace TesselFramework::Decal
