/*
 * Round-trips small textures through EncodeToPNG and FromPng, and checks the header bytes in
 * between with a reader that does not use the engine. A texture that has been destroyed must throw
 * instead of encoding.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/core/Errors.h"

namespace {

using Engine::Texture2D;

// Width, height and colour type straight from the IHDR chunk, as any reader sees them.
struct Header {
    uint32_t width, height;
    int colorType;
};
Header ReadHeader(const std::vector<std::uint8_t>& png) {
    // PNG integers are big-endian. Each byte is widened before shifting, since a byte of 128 or
    // more shifted by 24 would overflow int.
    const auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    // Eight signature bytes, a 4-byte length and the 4-byte chunk type put the IHDR data at 16:
    // width, height at 20, bit depth at 24, colour type at 25.
    return {be32(16), be32(20), png[25]};
}

TEST(Texture2DPngTest, EncodedTexturesDecodeToTheSamePixels) {
    struct Case {
        Engine::TextureFormat format;
        int colorType;  // 6: RGBA, 2: RGB
    };
    for (const Case& c : {Case{Engine::TextureFormat::RGBA32, 6}, Case{Engine::TextureFormat::RGB24, 2}}) {
        Texture2D texture("t", 3, 2, c.format, false);
        std::vector<std::uint8_t> pixels(3 * 2 * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 11);
        // RGB has no alpha to store, so the expected alpha is opaque.
        if (c.format == Engine::TextureFormat::RGB24)
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        texture.SetPixels32(pixels);
        const auto png = texture.EncodeToPNG();
        // The signature (8) and the whole IHDR chunk (25) take 33 bytes, so the fixed offsets read
        // below exist.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        const Header header = ReadHeader(png);
        EXPECT_EQ(header.width, 3u);
        EXPECT_EQ(header.height, 2u);
        EXPECT_EQ(header.colorType, c.colorType);
        EXPECT_EQ(Texture2D::FromPng("back", png)->GetPixels32(), pixels) << "top row first, both ways";
    }
}

TEST(Texture2DPngTest, AnUnloadedTextureCannotBeEncoded) {
    auto texture = std::make_shared<Texture2D>("gone", 2, 2);
    texture->Destroy();
    EXPECT_THROW(texture->EncodeToPNG(), Engine::InvalidOperationError);
}

}  // namespace
