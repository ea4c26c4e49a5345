#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Asset;
struct GlyphBitmap;

// Nearest-texel reads from RGBA pixels kept top row first, with uv (0, 0) at
// the bottom left. A sampler without pixels reads white, so untextured
// geometry keeps its vertex colour. Glyph bitmaps read as white with their
// coverage as alpha.
class TextureSampler {
public:
    enum class Wrap { Clamp, Repeat };

    TextureSampler() = default;
    // A Texture2D or RenderTexture; anything else (or null, or an empty texture) reads white.
    static TextureSampler Of(const Asset* texture, Wrap wrap);
    static TextureSampler Of(const GlyphBitmap& glyph);

    glm::vec4 Sample(glm::vec2 uv) const;

private:
    const std::uint8_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 4;  // 1: coverage only
    Wrap m_wrap = Wrap::Clamp;
};

}  // namespace Engine
