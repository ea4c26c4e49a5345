#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"

namespace Engine {

// A rectangle of a texture drawn as one image. The rectangle is in texture
// pixels with its origin at the top left; the pivot is a fraction of the
// rectangle (0.5, 0.5 is its centre; 0, 0 its bottom left when drawn).
class Sprite : public Asset {
public:
    static constexpr AssetType kType = AssetType::Sprite;
    // Raises ArgumentError when the rectangle leaves the texture and
    // NullObjectError for a null texture.
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
           const glm::vec2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // A sprite of `texture` as scripts describe it: `rect` in texels from the
    // texture's bottom left, the pivot a fraction of the rectangle from its
    // bottom left. Errors as for the constructor.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
                                          const glm::vec2& pivot, float pixelsPerUnit = 100.0f);

    AssetType GetType() const override { return kType; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    // x, y, width, height.
    const glm::vec4& GetRect() const { return m_rect; }
    const glm::vec2& GetPivot() const { return m_pivot; }
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }

protected:
    void ReleaseContent() override { m_texture.reset(); }

private:
    std::shared_ptr<Texture2D> m_texture;
    glm::vec4 m_rect;
    glm::vec2 m_pivot;
    float m_pixelsPerUnit;
};

}  // namespace Engine
