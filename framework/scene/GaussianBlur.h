#pragma once
#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/render/ImageEffect.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Blurs what the camera drew: down-samples by `downSample` halvings, runs
// `iteration` vertical-then-horizontal passes of `_Material` ("Hidden/GaussianBlur"
// reads "_offsets") and scales the result back up. Without a material the
// image passes through unchanged.
// Template fields: "BlurRadius", "downSample", "iteration", "_Material" (asset).
class GaussianBlur : public Engine::Component, public Engine::ImageEffect {
public:
    const char* ClassName() const override { return "GaussianBlur"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void OnRenderImage(const Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    std::shared_ptr<Engine::Material> _Material;
    float BlurRadius = 1.0f;
    int downSample = 2;
    int iteration = 1;
};

}  // namespace TesselFramework
