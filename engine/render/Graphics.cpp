/*
 * Runs full-image copies and material programs between render textures. The material overload
 * looks its program up by shader name and falls back to the plain copy when there is none.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/assets/RenderTexture.h"
#include "engine/render/ImageShaders.h"

namespace Engine::Graphics {

void Blit(const RenderTexture& source, RenderTexture& destination) {
    if (&source == &destination) return;
    // Equal sizes copy the bytes unchanged, avoiding the cost of resampling; otherwise each
    // destination pixel samples the source at its own centre.
    if (source.GetWidth() == destination.GetWidth() && source.GetHeight() == destination.GetHeight()) {
        std::copy(source.GetColorBuffer().begin(), source.GetColorBuffer().end(),
                  destination.GetColorBuffer().begin());
        return;
    }
    FillPixels(destination, [&](float u, float v) { return SampleBilinear(source, u, v); });
}

void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material) {
    const ImageShader* shader = FindImageShader(material.GetShaderName());
    if (!shader) {
        Blit(source, destination);
        return;
    }
    if (&source == &destination) {
        // A program reads around each pixel, so it cannot write over its own input.
        RenderTexture input(source.GetName(), source.GetWidth(), source.GetHeight(), 0);
        // The temporary has the source's size, so the program's texel steps come out the same as
        // when drawing to another texture.
        input.GetColorBuffer() = source.GetColorBuffer();
        (*shader)(input, destination, material);
        return;
    }
    (*shader)(source, destination, material);
}

}  // namespace Engine::Graphics
