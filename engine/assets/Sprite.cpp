/*
 * Checks that a sprite's rectangle lies within its texture and converts script rectangles, which
 * count from the bottom left, to the stored top-left form. Create converts first and leaves the
 * range checks to the constructor.
 */
#include "engine/assets/Sprite.h"

#include "engine/core/Errors.h"

namespace Engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
               const glm::vec2& pivot, float pixelsPerUnit)
    : Asset(std::move(name)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit) {
    if (!m_texture) throw NullObjectError("sprite '" + GetName() + "' has no texture");
    if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > m_texture->GetWidth() ||
        rect.y + rect.w > m_texture->GetHeight())
        throw ArgumentError("sprite '" + GetName() + "' leaves its texture");
    if (pixelsPerUnit <= 0) throw ArgumentError("sprite '" + GetName() + "' needs pixelsPerUnit above 0");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
    if (!texture) throw NullObjectError("Sprite.Create needs a texture");
    // The new y is the gap above the rectangle: in a texture 100 high, y 10 with height 20 gives
    // 100 - 10 - 20 = 70.
    const glm::vec4 fromTop(rect.x, static_cast<float>(texture->GetHeight()) - rect.y - rect.w, rect.z,
                            rect.w);
    // Copied out beforehand, because the next line moves the texture pointer away.
    std::string name = texture->GetName();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), fromTop, pivot, pixelsPerUnit);
}

}  // namespace Engine
