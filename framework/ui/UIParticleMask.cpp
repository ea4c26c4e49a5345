/*
 * Keeps particle renderers inside a rectangle by giving them a clipping shader and a world-space
 * clip vector. Awake collects the renderers, sends them the rectangle and subscribes to the
 * nearest scroll view, whose changes send it again. Update watches the number of content children
 * and repeats both steps when it differs. The renderer list is shared: SetClipRect reaches only
 * what CollectRenderers last found.
 */
#include "framework/ui/UIParticleMask.h"

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace TesselFramework {

namespace {

// Depth first, starting with the object's own renderers, so nested effects are found at any depth.
void AddRenderers(const Engine::SceneObject& object, std::vector<Engine::Ref<Engine::Renderer>>& out) {
    for (Engine::Renderer* renderer : object.GetComponents<Engine::Renderer>()) out.emplace_back(renderer);
    for (const auto& child : object.GetChildren()) AddRenderers(*child, out);
}

Engine::ScrollRect* ScrollInParents(const Engine::SceneObject* object) {
    for (; object; object = object->GetParent())
        if (auto* scroll = object->GetComponent<Engine::ScrollRect>()) return scroll;
    return nullptr;
}

}  // namespace

void UIParticleMask::Awake() {
    Engine::SceneObject* self = GetSceneObject();
    rawMask = self->GetComponent<Engine::RectTransform>();
    m_scroll = self->GetComponent<Engine::ScrollRect>();
    m_shader = std::make_shared<Engine::Shader>(kShaderName);
    // Taken before the first collection, so Update does not collect again until the count differs
    // from this one.
    contentChildNum = ContentChildCount();
    CollectRenderers();
    SetClipRect();
    if (Engine::ScrollRect* scroll = ScrollInParents(self)) {
        // The listener holds a Ref instead of a bare pointer, because the scroll view can outlive
        // this component.
        Engine::Ref<UIParticleMask> mask(this);
        scroll->onValueChanged.AddListener([mask](glm::vec2) {
            if (UIParticleMask* live = mask.Get()) live->SetClipRect();
        });
    }
}

int UIParticleMask::ContentChildCount() const {
    const Engine::ScrollRect* scroll = m_scroll.Get();
    const Engine::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    return content ? static_cast<int>(content->GetSceneObject()->GetChildren().size()) : 0;
}

void UIParticleMask::CollectRenderers() {
    renders.clear();
    AddRenderers(*GetSceneObject(), renders);
    for (const auto& ref : renders)
        if (Engine::Renderer* renderer = ref.Get()) {
            const auto material = renderer->GetMaterial();
            // A material that already has the shader is left alone, so collecting again sets it
            // only on new ones.
            if (material->GetShaderName() != kShaderName) material->SetShader(m_shader);
        }
}

void UIParticleMask::SetClipRect() {
    const Engine::RectTransform* rect = rawMask.Get();
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();  // bottom left, top left, top right, bottom right
    // Two opposite corners are enough: bottom left (-1, -2) and top right (3, 4) give (-1, -2, 3,
    // 4).
    clipRect = glm::vec4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    for (const auto& ref : renders)
        if (Engine::Renderer* renderer = ref.Get()) {
            // The renderer's block is read first, so setting the rectangle keeps the other
            // properties in it.
            renderer->GetPropertyBlock(materialBlock);
            materialBlock.SetVector(kClipRect, clipRect);
            renderer->SetPropertyBlock(materialBlock);
        }
}

void UIParticleMask::Update() {
    const int count = ContentChildCount();
    if (count == contentChildNum) return;
    // Remembered, so the renderers are collected once per change rather than every frame.
    contentChildNum = count;
    CollectRenderers();
    // Newly collected renderers have no rectangle yet.
    SetClipRect();
}

}  // namespace TesselFramework
