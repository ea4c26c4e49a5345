/*
 * Recolours a text mesh by cutting each character's quad into bands between gradient keys.
 * ModifyMesh applies the letter spacing, reads the mesh as a triangle stream, builds a list of
 * coloured edges for each character and joins neighbouring edges into quads that replace the old
 * mesh. The setters store a value and mark the graphic dirty so that the mesh is built again.
 */
#include "framework/ui/TextGradientColor.h"

#include <array>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "engine/ui/VertexHelper.h"
#include "framework/ui/TextSpacing.h"

namespace TesselFramework {

namespace {

using Engine::UIVertex;
using Edge = std::pair<UIVertex, UIVertex>;

// Per 8-bit channel, (a × b) >> 8.
glm::u8vec4 Multiply(glm::u8vec4 a, glm::u8vec4 b) {
    // Widened to 32 bits first, as the product would not fit in 8. Because of the shift, 255 × 255
    // gives 254, so multiplying by white lowers a channel slightly.
    return glm::u8vec4((glm::uvec4(a) * glm::uvec4(b)) >> 8u);
}

UIVertex Lerp(const UIVertex& a, const UIVertex& b, float t) {
    UIVertex out = a;
    out.position = glm::mix(a.position, b.position, t);
    out.normal = glm::mix(a.normal, b.normal, t);
    out.tangent = glm::mix(a.tangent, b.tangent, t);
    out.uv0 = glm::mix(a.uv0, b.uv0, t);
    out.uv1 = glm::mix(a.uv1, b.uv1, t);
    // Mixed as floats and rounded, since converting back to bytes would cut off the fraction: 10
    // to 21 at 0.25 is 12.75 and is stored as 13.
    out.color = glm::u8vec4(glm::round(glm::mix(glm::vec4(a.color), glm::vec4(b.color), t)));
    return out;
}

UIVertex Colored(UIVertex vertex, glm::u8vec4 color, bool multiply) {
    // When replacing, the alpha comes from the key colour too, not from the text.
    vertex.color = multiply ? Multiply(vertex.color, color) : color;
    return vertex;
}

}  // namespace

std::unique_ptr<Engine::Component> TextGradientColor::Clone() const {
    auto copy = std::make_unique<TextGradientColor>();
    copy->gradientColor = gradientColor;
    copy->isVertical = isVertical;
    copy->isMultiplyTextColor = isMultiplyTextColor;
    copy->_textSpacing = _textSpacing;
    return copy;
}

void TextGradientColor::SetGradient(Engine::Gradient gradient) {
    gradientColor = std::move(gradient);
    SetGraphicDirty();
}

void TextGradientColor::SetVertical(bool vertical) {
    isVertical = vertical;
    SetGraphicDirty();
}

void TextGradientColor::SetMultiplyTextColor(bool multiply) {
    isMultiplyTextColor = multiply;
    SetGraphicDirty();
}

void TextGradientColor::SetTextSpacing(float spacing) {
    _textSpacing = spacing;
    SetGraphicDirty();
}

void TextGradientColor::ModifyMesh(Engine::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    // Spacing comes first so that the bands are cut from the characters in their final places.
    TextSpacing::Apply(vh, _textSpacing);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const auto& keys = gradientColor.GetColorKeys();
    std::vector<UIVertex> out;
    // Six vertices make one character, with corners in the order 0, 1, 2, 2, 3, 0. That is why
    // s[3] is corner 2 and s[4] is corner 3 in the edges below. An incomplete group at the end is
    // left out.
    for (size_t base = 0; base + 6 <= stream.size() && keys.size() >= 2; base += 6) {
        const UIVertex* s = &stream[base];
        // Start and end edges: top and bottom, or left and right.
        const Edge start = isVertical ? Edge{s[0], s[1]} : Edge{s[0], s[4]};
        const Edge end = isVertical ? Edge{s[4], s[3]} : Edge{s[1], s[2]};
        std::vector<Edge> edges;
        const glm::u8vec4 first = Engine::ToColor32(keys.front().color);
        edges.emplace_back(Colored(start.first, first, isMultiplyTextColor),
                           Colored(start.second, first, isMultiplyTextColor));
        // Only inner keys use their time; the first and last always sit on the character's edges.
        // Keys at 0.2, 0.5 and 0.9 give edges at 0, 0.5 and 1, hence two bands and 12 vertices.
        for (size_t k = 1; k + 1 < keys.size(); ++k) {
            const float t = keys[k].time;
            const glm::u8vec4 value = Engine::ToColor32(gradientColor.Evaluate(t));
            edges.emplace_back(Colored(Lerp(start.first, end.first, t), value, isMultiplyTextColor),
                               Colored(Lerp(start.second, end.second, t), value, isMultiplyTextColor));
        }
        const glm::u8vec4 last = Engine::ToColor32(keys.back().color);
        edges.emplace_back(Colored(end.first, last, isMultiplyTextColor),
                           Colored(end.second, last, isMultiplyTextColor));
        for (size_t e = 0; e + 1 < edges.size(); ++e) {
            const Edge& a = edges[e];
            const Edge& b = edges[e + 1];
            // The band as a quad in drawing order, two triangles of it.
            const std::array<UIVertex, 4> quad = isVertical
                                                     ? std::array{a.first, a.second, b.second, b.first}
                                                     : std::array{a.first, b.first, b.second, a.second};
            // Both layouts list the corners the same way round, so the triangles face the same way
            // as the original ones.
            for (int corner : {0, 1, 2, 2, 3, 0}) out.push_back(quad[static_cast<size_t>(corner)]);
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace TesselFramework
