/*
 * Copies and loads a sprite renderer's settings, leaving the common part to Renderer's helpers.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> SpriteRenderer::Clone() const {
    auto copy = std::make_unique<SpriteRenderer>();
    CopyRendererTo(*copy);
    copy->sprite = sprite;
    copy->color = color;
    copy->flipX = flipX;
    copy->flipY = flipY;
    return copy;
}

void SpriteRenderer::ReadFields(const ComponentFields& fields) {
    ReadRendererFields(fields);
    // An absent sprite asset keeps the current sprite; the other fields likewise pass their
    // current value as the default.
    if (auto s = fields.GetAsset<Sprite>("sprite")) sprite = std::move(s);
    color = fields.GetVector4("color", color);
    flipX = fields.Get("flipX", flipX);
    flipY = fields.Get("flipY", flipY);
}

}  // namespace Engine
