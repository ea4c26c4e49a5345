#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/RenderTexture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderObjectListener.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {

// Whether any part of the sprite's quad can be inside the camera's view:
// false only when all four corners lie beyond one clip plane.
bool IsInView(const Camera& camera, const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const glm::vec4 rect = sprite.GetRect();
    const float ppu = sprite.GetPixelsPerUnit();
    const glm::vec2 size(rect.z / ppu, rect.w / ppu);
    const glm::vec2 min = -sprite.GetPivot() * size;
    const glm::vec2 max = min + size;
    const glm::mat4 toClip = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix() *
                             renderer.GetTransform()->GetLocalToWorldMatrix();
    const std::array<glm::vec4, 4> corners{
        toClip * glm::vec4(min.x, min.y, 0, 1), toClip * glm::vec4(max.x, min.y, 0, 1),
        toClip * glm::vec4(max.x, max.y, 0, 1), toClip * glm::vec4(min.x, max.y, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const bool allOutside = std::all_of(corners.begin(), corners.end(),
                                                [&](const glm::vec4& c) { return side * c[axis] > c.w; });
            if (allOutside) return false;
        }
    }
    return true;
}

void CopyInto(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to) {
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : m_engine(engine) {
    ClearToScreen();
}

void RenderSystem::ClearToScreen() {
    const Screen& screen = m_engine.GetScreen();
    m_frame.Resize(screen.GetWidth(), screen.GetHeight());
    m_frame.Clear({0.0f, 0.0f, 0.0f, 1.0f});
}

void RenderSystem::Render() {
    ClearToScreen();
    for (const Camera* camera : Camera::GetAllCameras(m_engine)) {
        DrawCamera(*camera);
        RunImageEffects(*camera);
    }
}

void RenderSystem::NotifyWillRender(const Camera& camera, const SpriteRenderer& renderer) {
    if (!IsInView(camera, renderer)) return;
    std::vector<Ref<Component>> listeners;
    for (Component* c : renderer.GetSceneObject()->GetComponents<Component>())
        if (dynamic_cast<RenderObjectListener*>(c) && c->IsActiveAndEnabled()) listeners.emplace_back(c);
    for (const Ref<Component>& ref : listeners)
        if (Component* c = ref.Get())
            m_engine.Guard(c, "OnWillRenderObject",
                           [&] { dynamic_cast<RenderObjectListener*>(c)->OnWillRenderObject(camera); });
}

void RenderSystem::RunImageEffects(const Camera& camera) {
    std::vector<Ref<Component>> effects;
    for (Component* c : camera.GetSceneObject()->GetComponents<Component>())
        if (dynamic_cast<ImageEffect*>(c) && c->IsActiveAndEnabled()) effects.emplace_back(c);
    if (effects.empty() || m_frame.GetWidth() < 1 || m_frame.GetHeight() < 1) return;
    if (!m_effectSource || m_effectSource->GetWidth() != m_frame.GetWidth() ||
        m_effectSource->GetHeight() != m_frame.GetHeight()) {
        m_effectSource =
            std::make_shared<RenderTexture>("ImageEffectSource", m_frame.GetWidth(), m_frame.GetHeight(), 0);
        m_effectDestination = std::make_shared<RenderTexture>("ImageEffectDestination", m_frame.GetWidth(),
                                                              m_frame.GetHeight(), 0);
    }
    CopyInto(m_frame.GetPixels(), m_effectSource->GetColorBuffer());
    for (const Ref<Component>& ref : effects) {
        Component* c = ref.Get();
        if (!c) continue;
        CopyInto(m_effectSource->GetColorBuffer(), m_effectDestination->GetColorBuffer());
        m_engine.Guard(c, "OnRenderImage", [&] {
            dynamic_cast<ImageEffect*>(c)->OnRenderImage(*m_effectSource, *m_effectDestination);
        });
        std::swap(m_effectSource, m_effectDestination);
    }
    CopyInto(m_effectSource->GetColorBuffer(), m_frame.GetPixels());
}

void RenderSystem::DrawCamera(const Camera& camera) {
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor)
        m_frame.Clear(camera.backgroundColor);

    struct Item {
        const SpriteRenderer* renderer;
        float distance;
    };
    std::vector<Item> items;
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const glm::vec3 forward = camera.GetForward();
    for (Component* c : m_engine.FindObjectsOfClass("SpriteRenderer")) {
        const auto* renderer = static_cast<const SpriteRenderer*>(c);
        if (!renderer->IsActiveAndEnabled() || !renderer->sprite || renderer->sprite->IsDestroyed()) continue;
        const int layer = renderer->GetSceneObject()->GetLayer();
        if (layer < 0 || layer >= Camera::kLayerCount || !(camera.cullingMask & (1u << layer))) continue;
        items.push_back({renderer, glm::dot(renderer->GetTransform()->GetPosition() - eye, forward)});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    });
    for (const Item& item : items) {
        const Ref<const SpriteRenderer> renderer(item.renderer);
        NotifyWillRender(camera, *item.renderer);
        // A listener may have destroyed or disabled what it was told about.
        if (!renderer || renderer->IsDestroyPending() || !renderer->IsActiveAndEnabled()) continue;
        DrawSprite(m_frame, camera, *renderer);
    }
}

}  // namespace Engine
