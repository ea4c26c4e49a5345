/*
 * Keeps the drawn image as two parallel stores, colour bytes and float depths, sized together by
 * Resize. Colours are blended and read through Offset, which flips y because their rows run top
 * first. Depths are indexed without that flip, so the same pixel sits in different rows of the two
 * stores. Clear touches colours alone and ClearDepth depths alone, so a fresh frame needs both.
 */
#include "engine/render/FrameBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void FrameBuffer::Resize(int width, int height) {
    // An unchanged size returns early and keeps the old colours and depths.
    if (width == m_width && height == m_height) return;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    m_depth.assign(static_cast<size_t>(m_width) * m_height, std::numeric_limits<float>::infinity());
}

void FrameBuffer::ClearDepth() {
    std::fill(m_depth.begin(), m_depth.end(), std::numeric_limits<float>::infinity());
}

void FrameBuffer::Clear(const glm::vec4& color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(rgba, rgba + 4, m_pixels.begin() + i);
}

// With width 2 and height 4, pixel (1, 3) is in stored row 0, at byte 4.
size_t FrameBuffer::Offset(int x, int y) const {
    return (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
}

void FrameBuffer::Blend(int x, int y, const glm::vec4& color) {
    // Pixels outside are skipped here, whereas GetPixel throws for them.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = m_pixels.data() + Offset(x, y);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) p[i] = ToByte(color[i] * a + (p[i] / 255.0f) * (1.0f - a));
    p[3] = ToByte(a + (p[3] / 255.0f) * (1.0f - a));
}

glm::u8vec4 FrameBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw ArgumentError("pixel " + std::to_string(x) + "," + std::to_string(y) +
                            " is outside the screen");
    const std::uint8_t* p = m_pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace Engine
