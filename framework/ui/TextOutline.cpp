/*
 * Draws a text outline as a second TextMesh on a child object. Start finds the text and its
 * renderer, creates the child with its own material, shifts it in screen space and calls
 * UpdateView. UpdateView copies the text's settings to the child and can be called again later,
 * but the shift is worked out only in Start.
 */
#include "framework/ui/TextOutline.h"

#include "engine/assets/Material.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace TesselFramework {

namespace {

// Materials cannot be copied whole: the outline's takes the shader and the
// font texture of the text's.
std::shared_ptr<Engine::Material> OutlineMaterial(const std::shared_ptr<Engine::Material>& source) {
    // The result is always a new material, so setting the outline's colour on it leaves the text's
    // material alone. With no source, only a name and a shader name are given.
    if (!source) return std::make_shared<Engine::Material>("outline", "GUI/Text Shader");
    auto copy = std::make_shared<Engine::Material>(source->GetName() + " (outline)", source->GetShaderName());
    if (source->GetShader()) copy->SetShader(source->GetShader());
    if (auto texture = source->GetTexture("_MainTex")) copy->SetTexture("_MainTex", std::move(texture));
    return copy;
}

}  // namespace

// The component references are not copied, since the copy looks up those of its own object in
// Start.
std::unique_ptr<Engine::Component> TextOutline::Clone() const {
    auto copy = std::make_unique<TextOutline>();
    copy->pixelSize = pixelSize;
    copy->outlineColor = outlineColor;
    copy->resolutionDependant = resolutionDependant;
    copy->doubleResolution = doubleResolution;
    return copy;
}

float TextOutline::OffsetPixels() const {
    const Engine::Screen& screen = GetEngine().GetScreen();
    // One side over the limit is enough, and a side equal to it does not count. With the limit at
    // 1024 and `resolutionDependant` on, a 1920 × 1080 screen turns 0.01 into 0.02.
    const bool large = screen.GetWidth() > doubleResolution || screen.GetHeight() > doubleResolution;
    return resolutionDependant && large ? pixelSize * 2.0f : pixelSize;
}

void TextOutline::Start() {
    Engine::SceneObject* self = GetSceneObject();
    textMesh = self->GetComponent<Engine::TextMesh>();
    meshRenderer = self->GetComponent<Engine::MeshRenderer>();
    if (!textMesh || !meshRenderer) {
        Engine::Console::Instance().Warning("TextOutline on '" + self->GetName() +
                                            "' needs a TextMesh and its MeshRenderer");
        return;
    }
    Engine::SceneObject* outline = GetEngine().CreateSceneObject("outline", self);
    outline->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    outline->AddComponent<Engine::TextMesh>();
    // Reuses a renderer if the object already has one by now, so it does not end up with two.
    auto* renderer = outline->GetOrAddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(OutlineMaterial(meshRenderer->GetSharedMaterial()));

    if (Engine::Camera* camera = Engine::Camera::GetMain(GetEngine())) {
        // The shift is made in pixels and converted back to world space. Only y changes, so the
        // point keeps its depth from the camera, and the child then moves along with its parent.
        glm::vec3 screen = camera->WorldToScreenPoint(GetTransform()->GetPosition());
        screen.y += OffsetPixels();
        outline->GetTransform()->SetPosition(camera->ScreenToWorldPoint(screen));
    } else {
        Engine::Console::Instance().Warning("TextOutline: no main camera, the outline is not offset");
    }
    UpdateView();
}

void TextOutline::UpdateView() {
    const Engine::TextMesh* text = textMesh.Get();
    const Engine::MeshRenderer* textRenderer = meshRenderer.Get();
    if (!text || !textRenderer) return;
    // Squaring makes the outline fade faster than the text: a text alpha of 0.5 gives 0.25. Any
    // alpha set on `outlineColor` is overwritten.
    outlineColor.a = text->color.a * text->color.a;
    // The outline is recognised by its TextMesh and not by name, so every direct child that has
    // one is restyled.
    for (const auto& child : GetSceneObject()->GetChildren()) {
        auto* copy = child->GetComponent<Engine::TextMesh>();
        if (!copy) continue;
        copy->CopySettingsFrom(*text);
        // Set after the settings are copied, so that the outline's colour is the one that stays.
        copy->color = outlineColor;
        if (auto* renderer = child->GetComponent<Engine::MeshRenderer>()) {
            // One step lower in the text's order: the outline draws first.
            renderer->sortingOrder = textRenderer->sortingOrder - 1;
            if (auto material = renderer->GetSharedMaterial()) material->SetColor("_Color", outlineColor);
        }
    }
}

}  // namespace TesselFramework
