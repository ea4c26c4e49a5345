#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Sprite.h"

namespace Engine {

namespace {

// Sprite pixels per canvas unit: a sprite of 100 pixels per unit shows one texel per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

float SpriteExtent(const Sprite* sprite, int axis) {
    if (!sprite) return 0.0f;
    const glm::vec4& r = sprite->GetRect();
    return (axis == 0 ? r.z : r.w) * kReferencePixelsPerUnit / sprite->GetPixelsPerUnit();
}

}  // namespace

std::unique_ptr<Component> Image::Clone() const {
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
    if (auto sprite = fields.GetAsset<Sprite>("sprite")) m_sprite = std::move(sprite);
    type = static_cast<Type>(std::clamp(fields.Get("type", static_cast<int>(type)), 0, 3));
    fillMethod =
        static_cast<FillMethod>(std::clamp(fields.Get("fillMethod", static_cast<int>(fillMethod)), 0, 4));
    SetFillAmount(fields.Get("fillAmount", m_fillAmount));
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
