/*
 * Gives textures, render targets and glyph bitmaps one common view that is read by uv. Of fills in
 * the pointer, size and channel count, and Sample then works from those alone. The sampler owns no
 * pixels, so the source must outlive it and keep its buffer in place.
 */
#include "engine/render/TextureSampler.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/assets/Font.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/Texture2D.h"

namespace Engine {

TextureSampler TextureSampler::Of(const Asset* texture, Wrap wrap) {
    TextureSampler sampler;
    sampler.m_wrap = wrap;
    if (const auto* t = dynamic_cast<const Texture2D*>(texture)) {
        sampler.m_pixels = t->GetPixels32().empty() ? nullptr : t->GetPixels32().data();
        sampler.m_width = t->GetWidth();
        sampler.m_height = t->GetHeight();
    } else if (const auto* r = dynamic_cast<const RenderTexture*>(texture)) {
        sampler.m_pixels = r->GetColorBuffer().empty() ? nullptr : r->GetColorBuffer().data();
        sampler.m_width = r->GetWidth();
        sampler.m_height = r->GetHeight();
    }
    // Sample clamps to size - 1, which needs a size of at least 1; a null pointer makes it return
    // white before that.
    if (sampler.m_width < 1 || sampler.m_height < 1) sampler.m_pixels = nullptr;
    return sampler;
}

TextureSampler TextureSampler::Of(const GlyphBitmap& glyph) {
    TextureSampler sampler;
    sampler.m_width = glyph.width;
    sampler.m_height = glyph.height;
    sampler.m_channels = 1;
    // A glyph with no outline pixels (a space) covers nothing rather than reading white.
    static const std::uint8_t kNothing = 0;
    sampler.m_pixels = glyph.coverage.empty() ? &kNothing : glyph.coverage.data();
    // A single zero texel gives Sample a valid 1x1 range with alpha 0.
    if (glyph.coverage.empty()) sampler.m_width = sampler.m_height = 1;
    return sampler;
}

glm::vec4 TextureSampler::Sample(glm::vec2 uv) const {
    if (!m_pixels) return glm::vec4(1.0f);
    // Keeps the fraction, also below zero: -0.25 becomes 0.75.
    if (m_wrap == Wrap::Repeat) uv -= glm::floor(uv);
    const int x = std::clamp(static_cast<int>(std::floor(uv.x * m_width)), 0, m_width - 1);
    // Rows run down while v runs up: with height 4, v = 1 gives row 0 and v = 0 gives 4, clamped
    // to 3.
    const int row = std::clamp(static_cast<int>(std::floor((1.0f - uv.y) * m_height)), 0, m_height - 1);
    const std::uint8_t* p = m_pixels + (static_cast<size_t>(row) * m_width + x) * m_channels;
    if (m_channels == 1) return {1.0f, 1.0f, 1.0f, p[0] / 255.0f};
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace Engine
