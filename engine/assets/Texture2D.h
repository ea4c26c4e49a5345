#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// A 2D image of 8-bit RGBA pixels, row 0 at the top (as image files store it).
class Texture2D : public Asset {
public:
    static constexpr AssetType kType = AssetType::Texture2D;
    // A transparent black texture; raises ArgumentError for a size below 1.
    Texture2D(std::string name, int width, int height);

    // Decodes PNG bytes; raises FormatError when they are not a valid PNG.
    static std::shared_ptr<Texture2D> FromPng(std::string name, const std::vector<std::uint8_t>& png);

    AssetType GetType() const override { return kType; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Raises ArgumentError outside the texture.
    glm::u8vec4 GetPixel(int x, int y) const;
    // width * height * 4 bytes, row by row from the top.
    const std::vector<std::uint8_t>& GetPixels32() const { return m_pixels; }
    // Raises ArgumentError when `rgba` is not width * height * 4 bytes.
    void SetPixels32(std::vector<std::uint8_t> rgba);

protected:
    void ReleaseContent() override { std::vector<std::uint8_t>().swap(m_pixels); }

private:
    size_t Offset(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace Engine
