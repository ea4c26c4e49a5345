/*
 * Draws a canvas and the objects below it into a frame buffer, triangle by triangle in software.
 * DrawCanvas gathers the matrices and limits in a Pass, Visit walks the tree with parents before
 * children, and DrawGraphic rasterises each mesh, deciding pixel by pixel what shows. Rectangle
 * masks narrow a clip rectangle handed down by value, while shaped masks mark pixels in a stencil
 * shared through the Pass and put back after the subtree. Text takes a sampler per quad, since
 * each character has its own glyph bitmap.
 */
#include "engine/render/CanvasDrawer.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureSampler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

// Glyph boxes are whole pixels at the label's size; anything else is not that glyph.
constexpr float kBoxTolerance = 0.5f;

// A rectangle in canvas space, min inclusive and max exclusive. While inactive it clips nothing
// and its bounds mean nothing.
struct ClipRect {
    bool active = false;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// State shared by one whole DrawCanvas call. Visit changes `level` and `stencil` on the way down
// and must restore both before it returns.
struct Pass {
    Engine& engine;
    FrameBuffer& target;
    glm::mat4 toClip;  // world to clip space
    glm::mat4 toView;  // world to camera space (zero in screen space: no depth)
    // World to the canvas's own space, where clip rectangles are compared.
    glm::mat4 toCanvas;
    bool depthTest;
    // Farthest camera distance still drawn; read only with depthTest.
    float limit;
    std::vector<std::uint8_t> stencil;  // mask nesting level per pixel; empty until a mask is met
    std::uint8_t level = 0;
};

// World to clip space for a screen-space canvas, whose world units are pixels.
glm::mat4 ScreenToClip(const FrameBuffer& target) {
    // Maps 0..size to -1..1: at width 800, x = 400 becomes 400 * 2 / 800 - 1 = 0. The max avoids a
    // division by zero on an empty target.
    glm::mat4 m(0.0f);
    m[0][0] = 2.0f / std::max(target.GetWidth(), 1);
    m[1][1] = 2.0f / std::max(target.GetHeight(), 1);
    m[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
    return m;
}

ClipRect Intersect(const ClipRect& outer, const RectTransform& rect, const glm::mat4& toCanvas) {
    // Starts inside out so that the first corner sets both bounds. The result is the box around
    // the corners, so a rectangle rotated within the canvas clips to its bounding box.
    ClipRect inner{true, glm::vec2(std::numeric_limits<float>::max()),
                   glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 p(toCanvas * glm::vec4(corner, 1.0f));
        inner.min = glm::min(inner.min, p);
        inner.max = glm::max(inner.max, p);
    }
    if (outer.active) {
        // Rectangles that do not meet leave min above max, such as 20 and 10, and then no pixel
        // passes the clip test.
        inner.min = glm::max(inner.min, outer.min);
        inner.max = glm::min(inner.max, outer.max);
    }
    return inner;
}

std::vector<char32_t> Utf16Units(const std::string& text) {
    std::vector<char32_t> units;
    for (char32_t ch : DecodeUtf8(text)) {
        units.push_back(ch);
        // A character above 0xFFFF takes two UTF-16 units. The 0 fills the second place, so later
        // characters keep their index, and GlyphForQuad shows nothing for it.
        if (ch > 0xFFFF) units.push_back(0);
    }
    return units;
}

// The glyph a text quad shows: the character at its place in the text, at the
// size and style whose box the quad (scaled back to uv 0..1) has; the label's
// own size and style first. Quads past the text (underlines, say) are flat;
// quads matching no glyph (reserved image boxes) show nothing.
TextureSampler GlyphForQuad(Text& text, char32_t ch, const UIVertex& topLeft, const UIVertex& bottomRight) {
    static const GlyphBitmap kEmpty;
    const glm::vec2 uvSpan = glm::abs(bottomRight.uv0 - topLeft.uv0);
    if (ch == 0 || uvSpan.x <= 0.0f || uvSpan.y <= 0.0f) return TextureSampler::Of(kEmpty);
    // Undoes any cut through the glyph: a band 10 wide and 5 high that spans uv 1 by 0.25 belongs
    // to a 10 by 20 glyph. The zero spans refused above would divide by zero here.
    const glm::vec2 box = glm::abs(glm::vec2(bottomRight.position - topLeft.position)) / uvSpan;
    const auto fits = [&](const CharacterInfo& info) {
        return std::abs(box.x - static_cast<float>(info.maxX - info.minX)) <= kBoxTolerance &&
               std::abs(box.y - static_cast<float>(info.maxY - info.minY)) <= kBoxTolerance;
    };
    const std::vector<CharacterInfo> variants = text.GetFont()->GetRequestedCharacters(ch);
    auto chosen = std::find_if(variants.begin(), variants.end(), [&](const CharacterInfo& info) {
        // Different sizes or styles can share a box size, so the label's own variant is tried
        // before any other that fits.
        return info.size == text.fontSize && info.style == text.fontStyle && fits(info);
    });
    if (chosen == variants.end()) chosen = std::find_if(variants.begin(), variants.end(), fits);
    if (chosen == variants.end()) return TextureSampler::Of(kEmpty);
    const GlyphBitmap* bitmap = text.GetFont()->GetGlyphBitmap(ch, chosen->size, chosen->style);
    return TextureSampler::Of(bitmap ? *bitmap : kEmpty);
}

// One sampler per quad of a text's mesh. Effects may cut every character into
// the same number of quads (gradient bands); each then samples its part of the glyph.
std::vector<TextureSampler> TextSamplers(Text& text, const UIMesh& mesh) {
    const size_t quads = mesh.vertices.size() / 4;
    std::vector<TextureSampler> samplers(quads);
    if (!text.GetFont()) return samplers;
    const std::vector<char32_t> units = Utf16Units(text.GetShownText());
    // 12 quads for 3 units make 4 per unit, so quads 4 to 7 show unit 1. When the counts do not
    // divide evenly, each quad is taken as one unit and those past the text keep a default
    // sampler.
    const size_t perUnit =
        !units.empty() && quads >= units.size() && quads % units.size() == 0 ? quads / units.size() : 1;
    for (size_t q = 0; q < quads; ++q) {
        const size_t unit = q / perUnit;
        if (unit < units.size())
            samplers[q] = GlyphForQuad(text, units[unit], mesh.vertices[q * 4], mesh.vertices[q * 4 + 2]);
    }
    return samplers;
}

// What each vertex's triangle samples: per quad for text, one texture otherwise.
std::vector<TextureSampler> SamplersOf(Graphic& graphic, const UIMesh& mesh) {
    if (auto* text = dynamic_cast<Text*>(&graphic)) return TextSamplers(*text, mesh);
    TextureSampler sampler;
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image && image->GetSprite())
        sampler = TextureSampler::Of(image->GetSprite()->GetTexture().get(), TextureSampler::Wrap::Clamp);
    // A list of one entry tells DrawGraphic to use it for every triangle.
    return {sampler};
}

// Each use draws only where the stencil matches the current level. The two writing uses also raise
// the pixels they cover, and WriteMask leaves the colours alone.
enum class StencilUse { Test, WriteMask, WriteAndShowMask };

void DrawGraphic(Graphic& graphic, Pass& pass, const ClipRect& clip, StencilUse use) {
    // A rebuild that throws must not stop the rest of the canvas, so it runs guarded, and a mesh
    // still stale afterwards is skipped.
    if (graphic.IsMeshStale()) pass.engine.Guard(&graphic, "Rebuild", [&] { graphic.Rebuild(); });
    if (graphic.IsMeshStale()) return;  // its rebuild failed and was reported
    const UIMesh& mesh = graphic.GetMesh();
    if (mesh.indices.empty()) return;
    const std::vector<TextureSampler> samplers = SamplersOf(graphic, mesh);
    const glm::mat4 toWorld = graphic.GetTransform()->GetLocalToWorldMatrix();
    const glm::mat4 toClip = pass.toClip * toWorld;
    const glm::mat4 toView = pass.toView * toWorld;
    const glm::mat4 toCanvas = pass.toCanvas * toWorld;
    const int width = pass.target.GetWidth();
    // The sink captures this by reference, so it must be set before each triangle is rasterised.
    const TextureSampler* sampler = nullptr;
    const FragmentSink sink = [&](int x, int y, const Varyings& at) {
        if (clip.active && (at.local.x < clip.min.x || at.local.y < clip.min.y || at.local.x >= clip.max.x ||
                            at.local.y >= clip.max.y))
            return;
        // Only something strictly nearer hides the pixel; equal depth still draws.
        if (pass.depthTest && (at.depth > pass.limit || at.depth > pass.target.GetDepth(x, y))) return;
        std::uint8_t* stencil =
            pass.stencil.empty() ? nullptr : &pass.stencil[static_cast<size_t>(y) * width + x];
        // Pixels outside an enclosing mask hold a lower level and are refused.
        if (stencil && *stencil != pass.level) return;
        const glm::vec4 color = at.color * sampler->Sample(at.uv);
        // Comes before the stencil write, so transparent texels stay outside the mask and a mask
        // takes the shape of its image.
        if (color.a <= 0.0f) return;
        // The pointer is set here, as Visit allocates the stencil before it asks for a writing
        // use. A raised pixel fails the level test afterwards, so overlapping triangles of one
        // mask graphic blend it once.
        if (use != StencilUse::Test) *stencil = static_cast<std::uint8_t>(pass.level + 1);
        if (use != StencilUse::WriteMask) pass.target.Blend(x, y, color);
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        ClipVertex corners[3];
        for (int k = 0; k < 3; ++k) {
            const UIVertex& v = mesh.vertices[static_cast<size_t>(mesh.indices[i + k])];
            const glm::vec4 p(v.position, 1.0f);
            corners[k] = {toClip * p,
                          {-(toView * p).z, v.uv0, FromColor32(v.color), glm::vec2(toCanvas * p)}};
        }
        // Relies on four vertices per quad: a triangle starting at vertex 9 belongs to quad 2. The
        // min keeps triangles past the last sampler within the list.
        const size_t quad = static_cast<size_t>(mesh.indices[i]) / 4;
        sampler = &samplers[samplers.size() == 1 ? 0 : std::min(quad, samplers.size() - 1)];
        RasterizeTriangle(corners, width, pass.target.GetHeight(), FaceCulling::None, sink);
    }
}

Mask* EnabledMask(const SceneObject& object) {
    for (Mask* mask : object.GetComponents<Mask>())
        if (mask->IsEnabled()) return mask;
    return nullptr;
}

// `clip` is a copy, so what this object narrows reaches its children but not its siblings.
void Visit(SceneObject& object, Pass& pass, ClipRect clip, bool isRoot) {
    if (!object.IsActiveInHierarchy()) return;
    // A disabled nested canvas hides its whole subtree. The root's enabled flag is not looked at
    // here.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !isRoot && !nested->IsEnabled())
        return;
    // Done before the object's own graphics are drawn, so they are clipped as well. Several masks
    // intersect.
    for (const RectMask2D* rectMask : object.GetComponents<RectMask2D>())
        if (rectMask->IsEnabled())
            if (const RectTransform* rect = object.GetComponent<RectTransform>())
                clip = Intersect(clip, *rect, pass.toCanvas);
    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    const Mask* mask = EnabledMask(object);
    // Only the first graphic can shape the mask. If it is missing or disabled, the mask has no
    // effect and the children draw unmasked.
    Graphic* maskGraphic =
        mask && !graphics.empty() && graphics.front()->IsEnabled() ? graphics.front() : nullptr;
    std::vector<std::uint8_t> outerStencil;
    if (maskGraphic) {
        if (pass.stencil.empty())
            pass.stencil.assign(static_cast<size_t>(pass.target.GetWidth()) * pass.target.GetHeight(), 0);
        // A full copy, because the mask's marks must vanish after its subtree; otherwise a later
        // sibling would fail the level test there.
        outerStencil = pass.stencil;
    }
    for (Graphic* graphic : graphics) {
        if (!graphic->IsEnabled()) continue;
        const bool isMask = graphic == maskGraphic;
        DrawGraphic(*graphic, pass, clip,
                    !isMask                 ? StencilUse::Test
                    : mask->showMaskGraphic ? StencilUse::WriteAndShowMask
                                            : StencilUse::WriteMask);
    }
    // Children must match what the mask wrote: at level 0 it writes 1 and they draw where the
    // stencil holds 1, while a mask among them writes 2.
    if (maskGraphic) ++pass.level;
    for (const auto& child : object.GetChildren()) Visit(*child, pass, clip, false);
    if (maskGraphic) {
        --pass.level;
        pass.stencil = std::move(outerStencil);
    }
}

}  // namespace

void DrawCanvas(FrameBuffer& target, Canvas& canvas, const Camera* camera) {
    const int layer = canvas.GetSceneObject()->GetLayer();
    // Without a camera, world units are pixels and depth is not tested. With one, the layer of the
    // canvas object sets the distance limit for everything below it, whatever layers the children
    // have.
    Pass pass{
        canvas.GetEngine(),
        target,
        camera ? camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix() : ScreenToClip(target),
        camera ? camera->GetWorldToCameraMatrix() : glm::mat4(0.0f),
        glm::inverse(canvas.GetTransform()->GetLocalToWorldMatrix()),
        camera != nullptr,
        camera ? camera->CullDistanceOf(layer) : 0.0f,
        {}};
    Visit(*canvas.GetSceneObject(), pass, ClipRect{}, true);
}

}  // namespace Engine
