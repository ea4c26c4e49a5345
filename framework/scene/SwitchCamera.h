#pragma once
#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/Shader.h"
#include "engine/core/Component.h"
#include "engine/render/ImageEffect.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Hides a camera cut: on a switch it freezes the camera's image and fades
// from that frozen frame to the live view over one second of frame time,
// through `material` ("Hidden/CrossFade" reads "_LastTexture" and "_Duration").
// Template fields: "downSample", "duration", "material" (asset), "shader" (asset).
class SwitchCamera : public Engine::Component, public Engine::ImageEffect {
public:
    const char* ClassName() const override { return "SwitchCamera"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void Start() override;
    void OnRenderImage(const Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    void onSwtichCamera();
    // The virtual camera is not used: any switch fades the same way.
    void swtichCamera2(Engine::Object* camera);

    std::shared_ptr<Engine::RenderTexture> renderTex;
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Shader> shader;
    bool shoot = false;
    int downSample = 1;
    float duration = 0.0f;
};

}  // namespace TesselFramework
