#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace TesselFramework::Decal {

// A corner of decal geometry in the decal box's space.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec4 tangent{0.0f};
    glm::vec2 uv{0.0f};

    // Linear between a and b; the tangent's w is 0, as on every decal tangent.
    static Vertex Lerp(const Vertex& a, const Vertex& b, float d);
};

struct Triangle {
    Vertex A, B, C;

    // Appends what is left of `triangle` on the inner side of the box face
    // whose outward direction is `n` (the plane where dot(p, n) = 1): nothing,
    // the triangle itself, or one or two pieces keeping its winding.
    static void Slice(const Triangle& triangle, const glm::vec3& n, std::vector<Triangle>& out);
};

// The decal box: -1..1 on every axis, faces included.
bool IsInsideUnitCube(const glm::vec3& p);

}  // namespace TesselFramework::Decal
