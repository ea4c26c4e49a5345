#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

// The drawn screen: 8-bit RGBA pixels stored top row first (as image files
// and Texture2D keep them), addressed in screen coordinates with (0, 0) at
// the bottom left.
class FrameBuffer {
public:
    // Resizes (colours undefined, depth cleared afterwards) when the size differs.
    void Resize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    void Clear(const glm::vec4& color);
    // Per pixel, the distance in front of the camera of the nearest surface
    // that wrote depth (meshes do); infinite after ClearDepth. Pixels must be inside.
    float GetDepth(int x, int y) const { return m_depth[DepthIndex(x, y)]; }
    void SetDepth(int x, int y, float depth) { m_depth[DepthIndex(x, y)] = depth; }
    void ClearDepth();
    // Blends `color` (0..1 components, straight alpha) over the pixel.
    void Blend(int x, int y, const glm::vec4& color);
    // Raises ArgumentError outside the buffer.
    glm::u8vec4 GetPixel(int x, int y) const;
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }
    // For image effects, which write whole frames back.
    std::vector<std::uint8_t>& GetPixels() { return m_pixels; }

private:
    size_t Offset(int x, int y) const;
    size_t DepthIndex(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::vector<float> m_depth;
};

}  // namespace Engine
