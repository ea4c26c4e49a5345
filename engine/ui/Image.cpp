/*
 * Builds the mesh for a sprite in a rect, either whole or cut down to a filled part.
 * OnPopulateMesh sets up a QuadMapping with the drawn rectangle and the sprite's texture area, and
 * the shapes are then described by positions alone: the mapping derives texture coordinates from
 * where a point lies, so a partial fill cuts the picture instead of squeezing it. Straight fills
 * become one quad, radial fills a fan of triangles from AddRadial. A snapshot of the settings
 * tells whether the mesh is out of date.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Sprite pixels per canvas unit: a sprite of 100 pixels per unit shows one texel per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Rect size in canvas units: 64 pixels at 50 pixels per unit give 64 * 100 / 50 = 128. Without a
// sprite it is 0.
float SpriteExtent(const Sprite* sprite, int axis) {
    if (!sprite) return 0.0f;
    const glm::vec4& r = sprite->GetRect();
    return (axis == 0 ? r.z : r.w) * kReferencePixelsPerUnit / sprite->GetPixelsPerUnit();
}

// Places mesh points in the drawn rectangle, their texture coordinates
// following their place in it.
struct QuadMapping {
    glm::vec2 min, max;      // the drawn rectangle
    glm::vec2 uvMin, uvMax;  // the sprite's part of its texture, (0, 0) at the bottom left
    glm::u8vec4 color;

    UIVertex At(glm::vec2 p) const {
        UIVertex v;
        v.position = glm::vec3(p, 0.0f);
        v.color = color;
        // The lower limit on the size avoids dividing by zero when the rectangle has no width or
        // height.
        v.uv0 = glm::mix(uvMin, uvMax, (p - min) / glm::max(max - min, glm::vec2(1e-20f)));
        return v;
    }
    void AddQuad(VertexHelper& vh, glm::vec2 lo, glm::vec2 hi) const {
        vh.AddUIVertexQuad({At({lo.x, hi.y}), At(hi), At({hi.x, lo.y}), At(lo)});
    }
};

// Keeps the sprite's aspect inside the rect, placed by the pivot.
void FitAspect(glm::vec2& min, glm::vec2& max, float spriteAspect, glm::vec2 pivot) {
    const glm::vec2 size = max - min;
    if (spriteAspect <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    glm::vec2 fitted = size;
    // A rect that is too wide loses width, otherwise it loses height. A 200 by 100 rect with a
    // square sprite shrinks to 100 by 100, and a pivot of 0.5 moves its left edge in by 50. An
    // empty rect or aspect has already returned, so neither division meets a zero.
    if (size.x / size.y > spriteAspect)
        fitted.x = size.y * spriteAspect;
    else
        fitted.y = size.x / spriteAspect;
    min += (size - fitted) * pivot;
    max = min + fitted;
}

// Where a ray from `centre` at `angle` leaves the rectangle.
glm::vec2 RayToEdge(glm::vec2 centre, float angle, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        // The nearest edge ahead on either axis ends the ray. Directions within 1e-6 of zero are
        // ignored: the sine of a float pi is not exactly 0, and with the centre on the bottom edge
        // that tiny slope would hit the edge at once and give a length of 0.
        if (d[axis] > 1e-6f) t = std::min(t, (max[axis] - centre[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::min(t, (min[axis] - centre[axis]) / d[axis]);
    }
    return centre + d * t;
}

// A pie of the rectangle from `centre`: `sweep` radians from `start`, clockwise or not.
void AddRadial(VertexHelper& vh, const QuadMapping& map, glm::vec2 centre, float start, float sweep,
               bool clockwise) {
    if (sweep <= 0.0f) return;
    const float sign = clockwise ? -1.0f : 1.0f;
    // The swept angles to stop at: both ends and every corner between them.
    std::vector<float> stops{0.0f, sweep};
    const glm::vec2 corners[4] = {map.min, {map.max.x, map.min.y}, map.max, {map.min.x, map.max.y}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - centre;
        // The centre may itself be a corner, as in Radial90, and then has no angle.
        if (glm::dot(d, d) < 1e-12f) continue;
        // The corner's angle measured from the start in the sweep's direction, brought into 0 to 2
        // pi. The 4 pi keeps the value positive, as fmod keeps the sign of its input. For a square
        // filled counter-clockwise from the bottom by half, the sweep is pi and the two right
        // corners lie at pi/4 and 3 pi/4, so there are four stops and three triangles. Without the
        // corner stops the fan would cut across the corners.
        const float s = std::fmod(sign * (std::atan2(d.y, d.x) - start) + 4.0f * glm::pi<float>(),
                                  2.0f * glm::pi<float>());
        if (s > 0.0f && s < sweep) stops.push_back(s);
    }
    std::sort(stops.begin(), stops.end());
    // The helper may already hold vertices, so the fan's indices start from the current count. The
    // centre is vertex c and the stops follow it in sorted order.
    const int c = vh.currentVertCount();
    vh.AddVert(map.At(centre));
    for (float s : stops) vh.AddVert(map.At(RayToEdge(centre, start + sign * s, map.min, map.max)));
    for (int i = 0; i + 1 < static_cast<int>(stops.size()); ++i) vh.AddTriangle(c, c + 1 + i, c + 2 + i);
}

void AddFilled(VertexHelper& vh, const QuadMapping& map, Image::FillMethod method, float amount, int origin,
               bool clockwise) {
    constexpr float kPi = glm::pi<float>();
    const glm::vec2 lo = map.min, hi = map.max, size = hi - lo;
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case Image::FillMethod::Horizontal:
            // Straight fills have two origins, told apart by parity: even grows from the left or
            // bottom, odd from the right or top.
            if (origin % 2 == 0)
                map.AddQuad(vh, lo, {lo.x + size.x * amount, hi.y});
            else
                map.AddQuad(vh, {hi.x - size.x * amount, lo.y}, hi);
            return;
        case Image::FillMethod::Vertical:
            if (origin % 2 == 0)
                map.AddQuad(vh, lo, {hi.x, lo.y + size.y * amount});
            else
                map.AddQuad(vh, {lo.x, hi.y - size.y * amount}, hi);
            return;
        case Image::FillMethod::Radial90: {
            // Bottom left, top left, top right, bottom right; the quarter's counter-clockwise end first.
            const glm::vec2 centres[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            const float lowEnd[4] = {0.0f, -kPi / 2, -kPi, kPi / 2};
            // A clockwise fill starts at the other end of the quarter. At the bottom left it
            // begins at pi/2, pointing up, and turns down to 0; counter-clockwise it goes from 0
            // up to pi/2.
            const float start = clockwise ? lowEnd[origin] + kPi / 2 : lowEnd[origin];
            AddRadial(vh, map, centres[origin], start, kPi / 2 * amount, clockwise);
            return;
        }
        case Image::FillMethod::Radial180: {
            // Bottom, left, top, right edges, by their outward direction.
            const glm::vec2 mid = (lo + hi) * 0.5f;
            const glm::vec2 centres[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            const float outward[4] = {-kPi / 2, kPi, kPi / 2, 0.0f};
            // Starts along the edge, a quarter turn from the outward direction, so that the half
            // turn passes through the inside. For the bottom edge, counter-clockwise runs from 0
            // to pi, and clockwise starts pointing left and ends pointing right.
            const float start = outward[origin] + (clockwise ? -kPi / 2 : kPi / 2);
            AddRadial(vh, map, centres[origin], start, kPi * amount, clockwise);
            return;
        }
        case Image::FillMethod::Radial360: {
            // Starting towards the bottom, right, top or left.
            const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
            AddRadial(vh, map, (lo + hi) * 0.5f, starts[origin], 2.0f * kPi * amount, clockwise);
            return;
        }
    }
}

}  // namespace

void Image::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return;
    const Rect rect = rectTransform->GetRect();
    QuadMapping map{RectMin(rect), RectMax(rect), glm::vec2(0.0f), glm::vec2(1.0f), ToColor32(color)};
    if (m_sprite && m_sprite->GetTexture()) {
        const glm::vec4 r = m_sprite->GetRect();  // texels, from the top left
        const glm::vec2 texture(m_sprite->GetTexture()->GetWidth(), m_sprite->GetTexture()->GetHeight());
        // The rect counts down from the top while texture coordinates count up from the bottom, so
        // y is flipped. In a texture 256 high, a sprite at y = 0 with height 64 covers 192 / 256 =
        // 0.75 up to 1.
        map.uvMin = glm::vec2(r.x, texture.y - r.y - r.w) / texture;
        map.uvMax = glm::vec2(r.x + r.z, texture.y - r.y) / texture;
        // Only the drawn rectangle shrinks. The texture area stays the same, so the whole sprite
        // is still shown, and a fill then works within the fitted rectangle.
        if (preserveAspect && r.w > 0.0f) FitAspect(map.min, map.max, r.z / r.w, rectTransform->GetPivot());
    }
    if (type == Type::Filled)
        AddFilled(vh, map, fillMethod, m_fillAmount, fillOrigin, fillClockwise);
    else
        map.AddQuad(vh, map.min, map.max);
}

Image::MeshSettings Image::CurrentMeshSettings() const {
    // Each setting that shapes this mesh belongs here, or changing it will not be noticed. The
    // sprite is compared by address, so a change inside the same sprite does not count. The colour
    // is not part of this comparison.
    return {m_sprite.get(), type, fillMethod, m_fillAmount, fillOrigin, fillClockwise, preserveAspect};
}

bool Image::MeshSettingsChanged() const {
    return CurrentMeshSettings() != m_builtSettings;
}

void Image::RememberMeshSettings() {
    m_builtSettings = CurrentMeshSettings();
}

std::unique_ptr<Component> Image::Clone() const {
    // The copy shares the sprite with the original. The remembered mesh settings are left at their
    // defaults, as they describe a mesh that was built for the original.
    auto copy = std::make_unique<Image>();
    CopyGraphicTo(*copy);
    copy->m_sprite = m_sprite;
    copy->m_fillAmount = m_fillAmount;
    copy->type = type;
    copy->fillMethod = fillMethod;
    copy->fillOrigin = fillOrigin;
    copy->fillClockwise = fillClockwise;
    copy->preserveAspect = preserveAspect;
    return copy;
}

void Image::ReadFields(const ComponentFields& fields) {
    Graphic::ReadFields(fields);
    // A missing or unresolved asset keeps the current sprite.
    if (auto sprite = fields.GetAsset<Sprite>("sprite")) m_sprite = std::move(sprite);
    type = static_cast<Type>(std::clamp(fields.Get("type", static_cast<int>(type)), 0, 3));
    fillMethod =
        static_cast<FillMethod>(std::clamp(fields.Get("fillMethod", static_cast<int>(fillMethod)), 0, 4));
    SetFillAmount(fields.Get("fillAmount", m_fillAmount));
    // Stored as given; AddFilled limits it to 0..3 before using it as an index.
    fillOrigin = fields.Get("fillOrigin", fillOrigin);
    fillClockwise = fields.Get("fillClockwise", fillClockwise);
    preserveAspect = fields.Get("preserveAspect", preserveAspect);
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

float Image::GetPreferredWidth() const {
    return SpriteExtent(m_sprite.get(), 0);
}

float Image::GetPreferredHeight() const {
    return SpriteExtent(m_sprite.get(), 1);
}

}  // namespace Engine
