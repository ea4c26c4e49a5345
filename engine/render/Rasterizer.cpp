/*
 * Turns one clip-space triangle into sink calls for the pixels whose centres it covers.
 * RasterizeTriangle clips against the near plane and a minimum w, divides by w, and fans the
 * remaining polygon into RasterizeScreen, which culls, tests coverage and interpolates. Clipping
 * must precede the division, since w may be zero or negative before it. The side planes are not
 * clipped; the pixel bounds are limited to the target instead.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// Keeps triangles off the camera's plane when a projection has no near plane of its own.
constexpr float kMinW = 1e-5f;

// Plain linear mixing is correct here because clipping happens before the perspective division.
Varyings Mix(const Varyings& a, const Varyings& b, float t) {
    return {a.depth + (b.depth - a.depth) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t,
            a.local + (b.local - a.local) * t};
}

// A triangle clipped by two planes has at most five corners: kept on the
// stack, since every triangle of every frame passes through here.
struct Polygon {
    std::array<ClipVertex, 5> corners;
    size_t size = 0;
    // Add does not check the capacity: three corners plus one for each of the two planes just fit.
    void Add(const ClipVertex& c) { corners[size++] = c; }
};

// Sutherland-Hodgman against one plane: keeps the side where `distance` >= 0.
// Each plane adds at most one corner.
template <class Distance>
Polygon ClipPolygon(const Polygon& polygon, Distance distance) {
    Polygon out;
    for (size_t i = 0; i < polygon.size; ++i) {
        const ClipVertex& a = polygon.corners[i];
        const ClipVertex& b = polygon.corners[(i + 1) % polygon.size];
        const float da = distance(a.clip);
        const float db = distance(b.clip);
        if (da >= 0.0f) out.Add(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The signs differ here, so the divisor is not zero. With da = 1 and db = -3, t =
            // 0.25, a quarter of the way from a to b.
            const float t = da / (da - db);
            out.Add({a.clip + (b.clip - a.clip) * t, Mix(a.varyings, b.varyings, t)});
        }
    }
    return out;
}

struct ScreenVertex {
    glm::vec2 p;
    // Kept after the division because interpolation across the screen needs it.
    float invW;
    Varyings v;
};

float EdgeFunction(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    // Twice the signed area of a, b, p: positive when p lies left of the edge from a to b, with y
    // up.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// For a counter-clockwise triangle (y up): left edges run downwards, top edges leftwards.
bool IsTopLeft(glm::vec2 a, glm::vec2 b) {
    return b.y < a.y || (b.y == a.y && b.x < a.x);
}

void RasterizeScreen(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, int width, int height,
                     FaceCulling culling, const FragmentSink& sink) {
    float area = EdgeFunction(v0.p, v1.p, v2.p);
    if (area == 0.0f || !std::isfinite(area)) return;
    // Front faces run clockwise and so have negative area; a positive one faces away.
    if (culling == FaceCulling::Back && area > 0.0f) return;
    if (area < 0.0f) {
        // Swapping makes the area positive, so the inside test below can expect positive edge
        // values for either winding.
        std::swap(v1, v2);
        area = -area;
    }
    const auto lo = [](float a, float b, float c) { return std::min({a, b, c}); };
    const auto hi = [](float a, float b, float c) { return std::max({a, b, c}); };
    // Limiting the box to the target guarantees the sink gets only pixels inside it. The upper
    // bounds are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo(v0.p.x, v1.p.x, v2.p.x))));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo(v0.p.y, v1.p.y, v2.p.y))));
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi(v0.p.x, v1.p.x, v2.p.x))) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(hi(v0.p.y, v1.p.y, v2.p.y))) + 1);
    // Entry i is the edge opposite corner i, the same order as e and the weights below.
    const bool topLeft[3] = {IsTopLeft(v1.p, v2.p), IsTopLeft(v2.p, v0.p), IsTopLeft(v0.p, v1.p)};
    const ScreenVertex* corners[3] = {&v0, &v1, &v2};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float e[3] = {EdgeFunction(v1.p, v2.p, p), EdgeFunction(v2.p, v0.p, p),
                                EdgeFunction(v0.p, v1.p, p)};
            bool inside = true;
            // A centre exactly on an edge counts only for top and left edges, so two triangles
            // sharing that edge do not both draw the pixel.
            for (int i = 0; i < 3 && inside; ++i) inside = e[i] > 0.0f || (e[i] == 0.0f && topLeft[i]);
            if (!inside) continue;
            float invW = 0.0f;
            Varyings at{0.0f, glm::vec2(0.0f), glm::vec4(0.0f), glm::vec2(0.0f)};
            for (int i = 0; i < 3; ++i) {
                // Weighting by 1/w and dividing by the summed invW corrects for perspective.
                // Halfway on screen between corners with w 1 and 3, values 0 and 1 give (0.5 / 3)
                // / (0.5 + 0.5 / 3) = 0.25, not 0.5.
                const float weight = e[i] / area * corners[i]->invW;
                invW += weight;
                at.depth += corners[i]->v.depth * weight;
                at.uv += corners[i]->v.uv * weight;
                at.color += corners[i]->v.color * weight;
                at.local += corners[i]->v.local * weight;
            }
            at.depth /= invW;
            at.uv /= invW;
            at.color /= invW;
            at.local /= invW;
            sink(x, y, at);
        }
    }
}

}  // namespace

void RasterizeTriangle(const ClipVertex (&corners)[3], int width, int height, FaceCulling culling,
                       const FragmentSink& sink) {
    Polygon polygon;
    for (const ClipVertex& c : corners) polygon.Add(c);
    // Keeps z >= -w, the near side of the clip volume; the next plane keeps w at kMinW or more.
    polygon = ClipPolygon(polygon, [](const glm::vec4& c) { return c.z + c.w; });
    polygon = ClipPolygon(polygon, [](const glm::vec4& c) { return c.w - kMinW; });
    if (polygon.size < 3) return;
    std::array<ScreenVertex, 5> screen;
    for (size_t i = 0; i < polygon.size; ++i) {
        const ClipVertex& c = polygon.corners[i];
        const float invW = 1.0f / c.clip.w;
        const glm::vec2 ndc = glm::vec2(c.clip) * invW;
        // Maps -1..1 to pixels with y up: x = 0 on a width of 640 lands at 320.
        screen[i] = {{(ndc.x + 1.0f) * 0.5f * width, (ndc.y + 1.0f) * 0.5f * height}, invW, c.varyings};
    }
    // The clipped polygon is convex: a fan keeps its winding.
    for (size_t i = 1; i + 1 < polygon.size; ++i)
        RasterizeScreen(screen[0], screen[i], screen[i + 1], width, height, culling, sink);
}

}  // namespace Engine
