#pragma once
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// What is interpolated across a triangle: the distance in front of the
// camera, texture coordinates, a straight-alpha colour and a 2D position
// (user-interface drawing clips against rectangles in canvas space).
struct Varyings {
    float depth = 0.0f;
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 local{0.0f};
};

// A corner of a triangle in clip space (as a projection matrix gives it).
struct ClipVertex {
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 1.0f};
    Varyings varyings;
};

// Called once for every pixel a triangle covers, with the values at the pixel's centre.
using FragmentSink = std::function<void(int x, int y, const Varyings& at)>;

enum class FaceCulling { None, Back };

// Clips the triangle against the near plane, maps it to a `width` x `height`
// screen (pixels from the bottom left) and calls `sink` for every covered
// pixel centre, interpolating perspective-correctly. Edges follow the
// top-left rule, so triangles sharing an edge never both touch a pixel (no
// double blending inside a quad). Front faces run clockwise on the screen.
void RasterizeTriangle(const ClipVertex (&corners)[3], int width, int height, FaceCulling culling,
                       const FragmentSink& sink);

}  // namespace Engine
