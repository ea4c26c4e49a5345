#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class FrameBuffer;

// Pixel formats with the engine's values. Pixels are kept as RGBA in memory
// either way; an RGB24 texture is opaque (its alpha reads 255).
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

// A 2D image of 8-bit RGBA pixels, row 0 at the top (as image files store it).
class Texture2D : public Asset {
public:
    static constexpr AssetType kType = AssetType::Texture2D;
    // A transparent black texture; raises ArgumentError for a size below 1.
    Texture2D(std::string name, int width, int height);
    // A black texture of the format (transparent for RGBA32); there are no
    // mipmap levels beyond the first whatever `mipChain` asks.
    Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain);

    // Decodes PNG bytes; raises FormatError when they are not a valid PNG.
    static std::shared_ptr<Texture2D> FromPng(std::string name, const std::vector<std::uint8_t>& png);
    // The texture as a PNG file (RGBA, or RGB for RGB24); raises
    // InvalidOperationError for an unloaded texture.
    std::vector<std::uint8_t> EncodeToPNG() const;

    AssetType GetType() const override { return kType; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Raises ArgumentError outside the texture.
    glm::u8vec4 GetPixel(int x, int y) const;
    // width * height * 4 bytes, row by row from the top.
    const std::vector<std::uint8_t>& GetPixels32() const { return m_pixels; }
    // Raises ArgumentError when `rgba` is not width * height * 4 bytes.
    void SetPixels32(std::vector<std::uint8_t> rgba);

    TextureFormat GetFormat() const { return m_format; }
    int GetMipmapCount() const { return 1; }

    // Copies the screen rectangle `rect` (x, y, width, height in pixels from
    // the bottom left) of the frame drawn so far into this texture with its
    // bottom left at (x, y), counted from the texture's bottom left. The
    // first form reads the running engine's frame. Raises ArgumentError when
    // the rectangle leaves the screen or the texture, InvalidOperationError
    // when no engine runs.
    void ReadPixels(const glm::vec4& rect, int x, int y);
    void ReadPixels(const FrameBuffer& source, const glm::vec4& rect, int x, int y);
    // Textures are drawn straight from their pixels, so changes show at
    // once; kept for code written against devices, where uploading matters.
    void Apply() {}

protected:
    void ReleaseContent() override { std::vector<std::uint8_t>().swap(m_pixels); }

private:
    size_t Offset(int x, int y) const;

    void MakeOpaqueIfRgb();

    int m_width;
    int m_height;
    TextureFormat m_format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace Engine
