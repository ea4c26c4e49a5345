/*
 * Blends from a stored camera image to the live one after a switch. The switch methods only set a
 * flag; the next rendered image is then copied into a texture made in Start, and following images
 * are drawn through the material while time remains. Without a material, or once the time is used
 * up, the image is passed on unchanged.
 */
#include "framework/scene/SwitchCamera.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> SwitchCamera::Clone() const {
    auto copy = std::make_unique<SwitchCamera>();
    copy->material = material;
    copy->shader = shader;
    copy->downSample = downSample;
    return copy;
}

void SwitchCamera::ReadFields(const Engine::ComponentFields& fields) {
    downSample = fields.Get("downSample", downSample);
    duration = fields.Get("duration", duration);
    // A template without this asset leaves the current one in place.
    if (auto m = fields.GetAsset<Engine::Material>("material")) material = std::move(m);
    if (auto s = fields.GetAsset<Engine::Shader>("shader")) shader = std::move(s);
}

void SwitchCamera::Start() {
    // A material that is already set wins; the shader serves only to build one when there is none.
    if (!material && shader) {
        material = std::make_shared<Engine::Material>("SwitchCamera", shader->GetName());
        material->SetShader(shader);
    }
    const Engine::Screen& screen = GetEngine().GetScreen();
    // Shifts past the screen's size would leave no texture at all; one texel is the least.
    const int shift = std::clamp(downSample, 0, 30);
    // With a downSample of 1, a 1920 x 1080 screen gives a 960 x 540 texture.
    renderTex = std::make_shared<Engine::RenderTexture>(
        "SwitchCamera", std::max(screen.GetWidth() >> shift, 1), std::max(screen.GetHeight() >> shift, 1), 0);
}

void SwitchCamera::onSwtichCamera() {
    Engine::Console::Instance().Log("切换相机");
    shoot = true;
}

void SwitchCamera::swtichCamera2(Engine::Object*) {
    Engine::Console::Instance().Log("切换相机2");
    shoot = true;
}

void SwitchCamera::OnRenderImage(const Engine::RenderTexture& source, Engine::RenderTexture& destination) {
    // The copy comes before the blend, so the first faded image already has its frozen frame.
    if (shoot && renderTex) {
        Engine::Graphics::Blit(source, *renderTex);
        duration = 1.0f;
        shoot = false;
    }
    if (material && duration > 0.0f) {
        // Time is taken off before the value is passed on: after a switch, a frame of 0.02 s hands
        // the material 0.98, not 1.
        duration -= static_cast<float>(GetEngine().GetTime().deltaTime);
        material->SetTexture("_LastTexture", renderTex);
        material->SetFloat("_Duration", duration);
        Engine::Graphics::Blit(source, destination, *material);
    } else {
        Engine::Graphics::Blit(source, destination);
    }
}

}  // namespace TesselFramework
