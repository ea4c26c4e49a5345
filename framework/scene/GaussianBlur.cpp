/*
 * Blurs an image by bouncing it between two reduced-size textures. OnRenderImage copies the source
 * into `first`, and each iteration goes to `second` and back, so the result is in `first` whatever
 * the count. A clone shares the material object with its original.
 */
#include "framework/scene/GaussianBlur.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/RenderTexture.h"
#include "engine/render/Graphics.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> GaussianBlur::Clone() const {
    auto copy = std::make_unique<GaussianBlur>();
    copy->_Material = _Material;
    copy->BlurRadius = BlurRadius;
    copy->downSample = downSample;
    copy->iteration = iteration;
    return copy;
}

void GaussianBlur::ReadFields(const Engine::ComponentFields& fields) {
    BlurRadius = fields.Get("BlurRadius", BlurRadius);
    downSample = fields.Get("downSample", downSample);
    iteration = fields.Get("iteration", iteration);
    if (auto m = fields.GetAsset<Engine::Material>("_Material")) _Material = std::move(m);
}

void GaussianBlur::OnRenderImage(const Engine::RenderTexture& source, Engine::RenderTexture& destination) {
    if (!_Material) return;
    // Shifting by a negative count or by the full width of an int is undefined, hence the clamp.
    // With downSample 2, 1920 x 1080 becomes 480 x 270; the lower limit of 1 below keeps small
    // sources from reaching size 0.
    const int shift = std::clamp(downSample, 0, 30);
    const int width = std::max(source.GetWidth() >> shift, 1);
    const int height = std::max(source.GetHeight() >> shift, 1);
    Engine::RenderTexture first("GaussianBlur", width, height, 0);
    Engine::RenderTexture second("GaussianBlur", width, height, 0);
    Engine::Graphics::Blit(source, first);
    for (int i = 0; i < iteration; ++i) {
        // Both passes share one material, so the offsets must be set again before each Blit.
        _Material->SetVector("_offsets", {0.0f, BlurRadius, 0.0f, 0.0f});
        Engine::Graphics::Blit(first, second, *_Material);
        _Material->SetVector("_offsets", {BlurRadius, 0.0f, 0.0f, 0.0f});
        Engine::Graphics::Blit(second, first, *_Material);
    }
    Engine::Graphics::Blit(first, destination);
}

}  // namespace TesselFramework
