/*
 * Holds the image programs and the sampling they share. FindImageShader maps a name to a program,
 * and the program hands FillPixels a function that computes one colour from (u, v), usually
 * through SampleBilinear. Colours stay floats in 0..255 along the way and are rounded to bytes
 * only when FillPixels stores them.
 */
#include "engine/render/ImageShaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/RenderTexture.h"

namespace Engine {

namespace {

glm::vec4 Texel(const RenderTexture& texture, int x, int y) {
    // Coordinates past an edge repeat the edge texel, so bilinear reads and blur taps need no
    // bounds checks of their own.
    x = std::clamp(x, 0, texture.GetWidth() - 1);
    y = std::clamp(y, 0, texture.GetHeight() - 1);
    const std::uint8_t* p =
        texture.GetColorBuffer().data() + (static_cast<size_t>(y) * texture.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void CrossFade(const RenderTexture& source, RenderTexture& destination, const Material& material) {
    // A missing texture, or one that is not a RenderTexture, gives null and the source then shows
    // unmixed.
    const auto last = std::dynamic_pointer_cast<RenderTexture>(material.GetTexture("_LastTexture"));
    const float weight = std::clamp(material.GetFloat("_Duration"), 0.0f, 1.0f);
    FillPixels(destination, [&](float u, float v) {
        const glm::vec4 now = SampleBilinear(source, u, v);
        return last ? now + (SampleBilinear(*last, u, v) - now) * weight : now;
    });
}

void GaussianBlur(const RenderTexture& source, RenderTexture& destination, const Material& material) {
    // The centre counts once and the others on both sides: 0.4 + 2 * (0.15 + 0.10 + 0.05) = 1, so
    // overall brightness is kept.
    static constexpr std::array<float, 4> kWeights{0.4f, 0.15f, 0.10f, 0.05f};
    const glm::vec4 offsets = material.GetVector("_offsets");
    const float du = offsets.x / source.GetWidth();
    const float dv = offsets.y / source.GetHeight();
    FillPixels(destination, [&](float u, float v) {
        glm::vec4 sum = SampleBilinear(source, u, v) * kWeights[0];
        for (size_t k = 1; k < kWeights.size(); ++k) {
            const float step = static_cast<float>(k);
            sum += (SampleBilinear(source, u + du * step, v + dv * step) +
                    SampleBilinear(source, u - du * step, v - dv * step)) *
                   kWeights[k];
        }
        return sum;
    });
}

}  // namespace

const ImageShader* FindImageShader(const std::string& shaderName) {
    static const std::map<std::string, ImageShader> shaders{
        {"Hidden/CrossFade", CrossFade},
        {"Hidden/GaussianBlur", GaussianBlur},
    };
    // The returned pointer refers into the static map, which is not changed after it is built, so
    // callers may keep it.
    const auto found = shaders.find(shaderName);
    return found == shaders.end() ? nullptr : &found->second;
}

glm::vec4 SampleBilinear(const RenderTexture& texture, float u, float v) {
    // Texel centres lie at half steps: with width 4, u = 0.375 gives x = 1, exactly texel 1. At u
    // = 0, x is -0.5, and floor gives x0 = -1 with fx = 0.5, where a plain cast would give 0 and a
    // negative weight.
    const float x = u * texture.GetWidth() - 0.5f;
    const float y = v * texture.GetHeight() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const glm::vec4 top = Texel(texture, x0, y0) * (1.0f - fx) + Texel(texture, x0 + 1, y0) * fx;
    const glm::vec4 bottom = Texel(texture, x0, y0 + 1) * (1.0f - fx) + Texel(texture, x0 + 1, y0 + 1) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

void FillPixels(RenderTexture& destination, const std::function<glm::vec4(float u, float v)>& shade) {
    const int width = destination.GetWidth();
    const int height = destination.GetHeight();
    std::uint8_t* out = destination.GetColorBuffer().data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, out += 4) {
            const glm::vec4 c = shade((x + 0.5f) / width, (y + 0.5f) / height);
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 255.0f)));
        }
    }
}

}  // namespace Engine
