/*
 * Draws a sprite by casting a view ray through each candidate pixel and intersecting it with the
 * quad in the sprite's local space. CoveredPixels first narrows the screen to a box, and
 * DrawSprite then decides coverage, depth and texel for each pixel. Depth is only compared here,
 * so overlap between sprites depends on the order in which the caller draws them.
 */
#include "engine/render/SpriteDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {

struct PixelBox {
    int x0, y0, x1, y1;  // inclusive-exclusive
};

// The pixels the quad may cover; the whole screen when a corner is behind the camera.
PixelBox CoveredPixels(const Camera& camera, const glm::mat4& toWorld, const glm::vec2& min,
                       const glm::vec2& max, int width, int height) {
    const std::array<glm::vec2, 4> corners{min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec2& corner : corners) {
        const glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corner, 0.0f, 1.0f)));
        // A corner at or behind the camera has no usable screen position, so the box cannot be
        // trusted to enclose the quad.
        if (s.z <= 0.0f) return {0, 0, width, height};
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    const auto clampTo = [](float v, int limit) {
        return std::clamp(static_cast<int>(std::floor(v)), 0, limit);
    };
    // The added 1 makes the upper end exclusive: x from 2.3 to 5.7 gives 2 to 6, so pixels 2
    // through 5 are tried.
    return {clampTo(x0, width), clampTo(y0, height), clampTo(x1 + 1.0f, width), clampTo(y1 + 1.0f, height)};
}

}  // namespace

void DrawSprite(FrameBuffer& target, const Camera& camera, const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const Texture2D& texture = *sprite.GetTexture();
    if (texture.GetPixels32().empty()) return;
    const glm::vec4 rect = sprite.GetRect();  // texels, top-left origin
    const float ppu = sprite.GetPixelsPerUnit();
    const glm::vec2 size(rect.z / ppu, rect.w / ppu);
    const glm::vec2 pivot = sprite.GetPivot();  // from the bottom left
    const glm::vec2 min = -pivot * size;
    const glm::vec2 max = min + size;

    const glm::mat4 toWorld = renderer.GetTransform()->GetLocalToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const float limit = camera.CullDistanceOf(renderer.GetSceneObject()->GetLayer());
    const glm::vec3 forward = camera.GetForward();
    const PixelBox box = CoveredPixels(camera, toWorld, min, max, target.GetWidth(), target.GetHeight());

    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0.0f});
            const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
            // With w = 0 the direction ignores translation. It is not normalised again, so t means
            // the same along the local and the world ray and can be reused for worldHit.
            const glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0.0f));
            // A ray parallel to the sprite's plane never meets it, and dividing by z would blow
            // up.
            if (std::abs(direction.z) < 1e-12f) continue;
            const float t = -origin.z / direction.z;
            if (t < 0.0f) continue;
            const glm::vec3 hit = origin + direction * t;
            // Lower edges count as inside and upper edges do not, so sprites that abut exactly do
            // not both blend the same pixel.
            if (hit.x < min.x || hit.y < min.y || hit.x >= max.x || hit.y >= max.y) continue;
            const glm::vec3 worldHit = ray.GetPoint(t);
            const float distance = glm::dot(worldHit - camera.GetTransform()->GetPosition(), forward);
            if (distance > limit || distance > target.GetDepth(x, y)) continue;

            float u = (hit.x - min.x) / size.x;
            float v = (hit.y - min.y) / size.y;
            if (renderer.flipX) u = 1.0f - u;
            if (renderer.flipY) v = 1.0f - v;
            // With rect (16, 8, 32, 32), u = 0.25 and v = 0.75, this picks texel (24, 16); v is
            // inverted because rows count from the top. The clamp matters when flipping turns 0
            // into 1, which would otherwise step one texel past the rect.
            const int tx =
                static_cast<int>(rect.x) + std::clamp(static_cast<int>(u * rect.z), 0, int(rect.z) - 1);
            const int ty = static_cast<int>(rect.y) +
                           std::clamp(static_cast<int>((1.0f - v) * rect.w), 0, int(rect.w) - 1);
            const glm::vec4 texel = glm::vec4(texture.GetPixel(tx, ty)) / 255.0f;
            target.Blend(x, y, texel * renderer.color);
        }
    }
}

}  // namespace Engine
