#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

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
    for (const Camera* camera : Camera::GetAllCameras(m_engine)) DrawCamera(*camera);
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
    for (const Item& item : items) DrawSprite(m_frame, camera, *item.renderer);
}

}  // namespace Engine
