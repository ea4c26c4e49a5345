/*
 * Holds pixels as four bytes each, top row first, and moves them between PNG data, the screen's
 * frame buffer and callers. Whatever the format, memory stays RGBA; the calls here that replace
 * pixels of an RGB24 texture finish with MakeOpaqueIfRgb to restore its alpha. Releasing the
 * content empties the pixels but leaves width and height, so an empty buffer is how methods
 * recognise an unloaded texture.
 */
#include "engine/assets/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {

// Larger sides are taken for a damaged header rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;

// Frees libpng's decoder state on every path.
struct PngImage {
    png_image image;
    PngImage() {
        // libpng's simplified API expects a zeroed record with its version set before the first
        // call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(std::move(name)), m_width(width), m_height(height) {
    if (width < 1 || height < 1) throw ArgumentError("texture size must be at least 1x1");
    // The cast comes first so that the whole product is computed in size_t; 16384 x 16384 x 4 is
    // 1073741824 bytes, and larger sides would overflow int.
    m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
}

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format, bool /*mipChain*/)
    : Texture2D(std::move(name), width, height) {
    m_format = format;
    MakeOpaqueIfRgb();
}

void Texture2D::MakeOpaqueIfRgb() {
    if (m_format != TextureFormat::RGB24) return;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < m_pixels.size(); i += 4) m_pixels[i] = 255;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string name, const std::vector<std::uint8_t>& png) {
    PngImage decoder;
    // This reads only the header, so the size can be checked before any pixel memory is allocated.
    if (!png_image_begin_read_from_memory(&decoder.image, png.data(), png.size()))
        throw FormatError(std::string("not a PNG image: ") + decoder.image.message);
    if (decoder.image.width > kMaxSide || decoder.image.height > kMaxSide)
        throw FormatError("PNG image too large: " + std::to_string(decoder.image.width) + "x" +
                          std::to_string(decoder.image.height));
    // Set between the two read calls, this makes libpng convert whatever the file holds to four
    // bytes per pixel, which is the size the constructor allocates.
    decoder.image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(std::move(name), static_cast<int>(decoder.image.width),
                                               static_cast<int>(decoder.image.height));
    // A row stride of 0 means tightly packed rows, matching the layout of m_pixels.
    if (!png_image_finish_read(&decoder.image, nullptr, texture->m_pixels.data(), 0, nullptr))
        throw FormatError(std::string("broken PNG image: ") + decoder.image.message);
    return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (m_pixels.empty()) throw InvalidOperationError("texture '" + GetName() + "' has no pixels to encode");
    PngImage encoder;
    encoder.image.width = static_cast<png_uint_32>(m_width);
    encoder.image.height = static_cast<png_uint_32>(m_height);
    encoder.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgb;
    const void* pixels = m_pixels.data();
    if (m_format == TextureFormat::RGB24) {
        encoder.image.format = PNG_FORMAT_RGB;
        rgb.reserve(m_pixels.size() / 4 * 3);
        // Drops every fourth byte: a 2x2 texture shrinks from 16 bytes to 12. The rgb vector is
        // declared outside this block because both write calls below read from it.
        for (size_t i = 0; i < m_pixels.size(); i += 4) rgb.insert(rgb.end(), &m_pixels[i], &m_pixels[i] + 3);
        pixels = rgb.data();
    }
    png_alloc_size_t size = 0;
    // With no output buffer, libpng only reports the size needed.
    if (!png_image_write_to_memory(&encoder.image, nullptr, &size, 0, pixels, 0, nullptr))
        throw FormatError(std::string("cannot encode PNG: ") + encoder.image.message);
    std::vector<std::uint8_t> png(size);
    // Here size goes in as the buffer's capacity and comes back as the bytes written, so the
    // vector is then cut to it.
    if (!png_image_write_to_memory(&encoder.image, png.data(), &size, 0, pixels, 0, nullptr))
        throw FormatError(std::string("cannot encode PNG: ") + encoder.image.message);
    png.resize(size);
    return png;
}

size_t Texture2D::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty())
        throw ArgumentError("pixel " + std::to_string(x) + "," + std::to_string(y) +
                            " is outside the texture");
    // Byte index of the pixel's red value: in a texture 4 wide, pixel (1, 2) gives (2 * 4 + 1) * 4
    // = 36.
    return (static_cast<size_t>(y) * m_width + x) * 4;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
    const size_t i = Offset(x, y);
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

void Texture2D::SetPixels32(std::vector<std::uint8_t> rgba) {
    // Checked before the move, so a rejected buffer leaves the old pixels in place.
    if (rgba.size() != static_cast<size_t>(m_width) * m_height * 4)
        throw ArgumentError("pixel data does not match the texture size");
    m_pixels = std::move(rgba);
    MakeOpaqueIfRgb();
}

void Texture2D::ReadPixels(const glm::vec4& rect, int x, int y) {
    Engine* engine = Engine::Instance();
    if (!engine) throw InvalidOperationError("ReadPixels needs a running engine");
    ReadPixels(engine->GetSystem<RenderSystem>().GetFrameBuffer(), rect, x, y);
}

void Texture2D::ReadPixels(const FrameBuffer& source, const glm::vec4& rect, int x, int y) {
    // The casts drop fractions: an x of 10.9 reads from column 10.
    const int sx = static_cast<int>(rect.x), sy = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.z), h = static_cast<int>(rect.w);
    if (w < 0 || h < 0 || sx < 0 || sy < 0 || sx + w > source.GetWidth() || sy + h > source.GetHeight())
        throw ArgumentError("ReadPixels: the rectangle leaves the " + std::to_string(source.GetWidth()) +
                            "x" + std::to_string(source.GetHeight()) + " screen");
    // Both rectangles are checked in full before the loop, so an error here leaves the texture
    // unchanged.
    if (x < 0 || y < 0 || x + w > m_width || y + h > m_height || m_pixels.empty())
        throw ArgumentError("ReadPixels: the rectangle does not fit the texture at " + std::to_string(x) +
                            "," + std::to_string(y));
    const std::vector<std::uint8_t>& from = source.GetPixels();
    for (int row = 0; row < h; ++row) {
        // Both keep their top row first; the arguments count from the bottom.
        const size_t in =
            (static_cast<size_t>(source.GetHeight() - 1 - (sy + row)) * source.GetWidth() + sx) * 4;
        // Flips the row for the texture: with height 100 and y 0, the first row copied lands in
        // row 99, the bottom one.
        const size_t out = Offset(x, m_height - 1 - (y + row));
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(in), static_cast<size_t>(w) * 4,
                    m_pixels.begin() + static_cast<std::ptrdiff_t>(out));
    }
    // The copy brought the frame's alpha along, which an RGB24 texture must not keep.
    MakeOpaqueIfRgb();
}

}  // namespace Engine
