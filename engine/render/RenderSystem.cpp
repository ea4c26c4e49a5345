/*
 * Composes a frame in software by letting each camera paint over the same buffer, so what one
 * camera leaves is the starting picture of the next. Render gathers the root canvases and the
 * cameras once and hands both lists down, so a canvas is judged against the same cameras in
 * DrawCamera and in the final overlay pass. Within a camera the order is clear, meshes, sprites,
 * world canvases, camera canvases, image effects. Listeners and effects are called in the middle
 * of this, so components they may destroy are held through Ref and looked up again before use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderObjectListener.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRebuilder.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Whether any part of a box (in the renderer's local space; flat for sprites)
// can be inside the camera's view: false only when every corner lies beyond
// one clip plane.
bool IsInView(const Camera& camera, const Renderer& renderer, glm::vec3 min, glm::vec3 max) {
    // Corners go from the renderer's local space straight to clip space, and the test stays there:
    // comparing with w instead of dividing by it avoids the sign flip that corners behind the
    // camera would get.
    const glm::mat4 toClip = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix() *
                             renderer.GetTransform()->GetLocalToWorldMatrix();
    std::array<glm::vec4, 8> corners;
    // The three low bits of i pick min or max for x, y and z, so i = 5 (binary 101) is the corner
    // (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        corners[i] =
            toClip * glm::vec4(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z, 1);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // With side 1 this asks for x > w, with side -1 for x < -w; a corner with x = 3 and w
            // = 2 is beyond the right plane. One plane must reject all eight corners, because
            // corners outside different planes can still span the view. Such a box may also miss
            // the view and still count as visible, which costs only a needless notification.
            const bool allOutside = std::all_of(corners.begin(), corners.end(),
                                                [&](const glm::vec4& c) { return side * c[axis] > c.w; });
            if (allOutside) return false;
        }
    }
    return true;
}

bool SeesLayer(const Camera& camera, const SceneObject& object) {
    // The range is checked before the shift, since shifting by a negative count is undefined.
    // Layer 3 tests the mask bit with value 8.
    const int layer = object.GetLayer();
    return layer >= 0 && layer < Camera::kLayerCount && (camera.cullingMask & (1u << layer));
}

// The camera a screen-space-camera canvas is drawn through: its own while
// that one draws this frame; otherwise it is drawn as an overlay.
const Camera* DrawingCamera(const Canvas& canvas, const std::vector<Camera*>& cameras) {
    if (canvas.GetRenderMode() != Canvas::RenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* own = canvas.GetWorldCamera();
    // A canvas without a camera of its own yields null here too, so null has one meaning for
    // callers: no camera draws this canvas in screen-space-camera mode.
    return std::find(cameras.begin(), cameras.end(), own) != cameras.end() ? own : nullptr;
}

// The sort is stable, so canvases with equal sorting orders keep the order in which they were
// collected, and overlapping ones do not swap places from frame to frame while that order holds.
void SortCanvases(std::vector<Canvas*>& canvases) {
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// Overwrites in place without resizing: `to` must already hold at least as many bytes as `from`.
// RunImageEffects meets this by matching its textures to the frame's size first.
void CopyInto(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to) {
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : m_engine(engine) {
    // Made first, so they are stepped first: canvases are drawn as laid out and rebuilt this frame.
    engine.GetSystem<GraphicRebuilder>();
    ClearToScreen();
}

// Runs at the start of each Render as well as at construction, so the buffer follows a changed
// screen size before anything is drawn into it.
void RenderSystem::ClearToScreen() {
    const Screen& screen = m_engine.GetScreen();
    m_frame.Resize(screen.GetWidth(), screen.GetHeight());
    m_frame.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    m_frame.ClearDepth();
}

void RenderSystem::Render() {
    ClearToScreen();
    // Only root canvases that are active and enabled are listed; both the camera passes and the
    // overlay pass choose from this list.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : m_engine.GetSystem<UiSystem>().GetCanvases())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    const std::vector<Camera*> cameras = Camera::GetAllCameras(m_engine);
    for (const Camera* camera : cameras) {
        DrawCamera(*camera, canvases, cameras);
        // Effects run before the next camera draws, so they rework everything in the buffer so
        // far, including what earlier cameras left there. Overlays are drawn after this loop and
        // therefore stay untouched by effects.
        RunImageEffects(*camera);
    }
    std::vector<Canvas*> overlays;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() != Canvas::RenderMode::WorldSpace && !DrawingCamera(*canvas, cameras))
            overlays.push_back(canvas);
    SortCanvases(overlays);
    for (Canvas* canvas : overlays) DrawCanvas(m_frame, *canvas, nullptr);
}

void RenderSystem::NotifyWillRender(const Camera& camera, const Renderer& renderer, glm::vec3 min,
                                    glm::vec3 max) {
    if (!IsInView(camera, renderer, min, max)) return;
    // Listeners are collected before the first one is called, because a callback may add or remove
    // components on the same object. One destroyed by an earlier callback gives null from its Ref
    // and is skipped.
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
    // Returning here spares cameras without effects both full-frame copies and the creation of the
    // textures.
    if (effects.empty() || m_frame.GetWidth() < 1 || m_frame.GetHeight() < 1) return;
    if (!m_effectSource || m_effectSource->GetWidth() != m_frame.GetWidth() ||
        m_effectSource->GetHeight() != m_frame.GetHeight()) {
        m_effectSource =
            std::make_shared<RenderTexture>("ImageEffectSource", m_frame.GetWidth(), m_frame.GetHeight(), 0);
        m_effectDestination = std::make_shared<RenderTexture>("ImageEffectDestination", m_frame.GetWidth(),
                                                              m_frame.GetHeight(), 0);
    }
    // The two textures take turns: an effect reads the source and writes the destination, then
    // they swap, so the newest picture is in the source at the top of the loop and after it.
    CopyInto(m_frame.GetPixels(), m_effectSource->GetColorBuffer());
    for (const Ref<Component>& ref : effects) {
        Component* c = ref.Get();
        if (!c) continue;
        // The destination starts as a copy of the source, so an effect that writes nothing, or
        // only some pixels, passes the rest of the picture on instead of leftovers from an earlier
        // pass.
        CopyInto(m_effectSource->GetColorBuffer(), m_effectDestination->GetColorBuffer());
        m_engine.Guard(c, "OnRenderImage", [&] {
            dynamic_cast<ImageEffect*>(c)->OnRenderImage(*m_effectSource, *m_effectDestination);
        });
        std::swap(m_effectSource, m_effectDestination);
    }
    CopyInto(m_effectSource->GetColorBuffer(), m_frame.GetPixels());
}

void RenderSystem::DrawCamera(const Camera& camera, const std::vector<Canvas*>& canvases,
                              const std::vector<Camera*>& cameras) {
    // Nothing keeps both colour and depth of the previous camera. A mode that is neither Nothing,
    // Skybox nor SolidColor clears depth alone, so this camera's meshes land on top of the
    // existing picture. Skybox fills with the background colour just as SolidColor does.
    if (camera.clearFlags != CameraClearFlags::Nothing) m_frame.ClearDepth();
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor)
        m_frame.Clear(camera.backgroundColor);
    DrawRenderers(camera);

    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    std::vector<Canvas*> inWorld;
    std::vector<Canvas*> onCamera;
    for (Canvas* canvas : canvases) {
        // A world-space canvas on a layer this camera does not see falls through to the second
        // test, where DrawingCamera gives null for it, so it is left out of both lists.
        if (canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace &&
            SeesLayer(camera, *canvas->GetSceneObject()))
            inWorld.push_back(canvas);
        else if (DrawingCamera(*canvas, cameras) == &camera)
            onCamera.push_back(canvas);
    }
    // Farthest first within a sorting order, as sprites.
    std::stable_sort(inWorld.begin(), inWorld.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return glm::distance(a->GetTransform()->GetPosition(), eye) >
               glm::distance(b->GetTransform()->GetPosition(), eye);
    });
    for (Canvas* canvas : inWorld) DrawCanvas(m_frame, *canvas, &camera);
    SortCanvases(onCamera);
    // Unlike the world-space canvases, these are passed no camera, just as the overlays are; the
    // camera decides only when they are drawn.
    for (Canvas* canvas : onCamera) DrawCanvas(m_frame, *canvas, nullptr);
}

void RenderSystem::DrawRenderers(const Camera& camera) {
    struct Item {
        const Renderer* renderer;
        std::shared_ptr<Mesh> mesh;  // null for sprites
        float distance;
    };
    std::vector<Item> meshes;
    std::vector<Item> sprites;
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const glm::vec3 forward = camera.GetForward();
    // Distance is measured along the viewing direction, not as a straight line: an object 10 ahead
    // and 5 to the side counts as 10. It is negative behind the camera.
    const auto distanceOf = [&](const Renderer& r) {
        return glm::dot(r.GetTransform()->GetPosition() - eye, forward);
    };
    for (Component* c : m_engine.FindObjectsOfClass("MeshRenderer")) {
        // The unchecked cast relies on the class name query returning only MeshRenderer objects;
        // the sprite loop below relies on the same for its own name.
        const auto* renderer = static_cast<const MeshRenderer*>(c);
        if (!renderer->IsActiveAndEnabled() || !SeesLayer(camera, *renderer->GetSceneObject())) continue;
        const auto* filter = renderer->GetSceneObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->IsDestroyed()) continue;
        meshes.push_back({renderer, filter->mesh, distanceOf(*renderer)});
    }
    for (Component* c : m_engine.FindObjectsOfClass("SpriteRenderer")) {
        const auto* renderer = static_cast<const SpriteRenderer*>(c);
        if (!renderer->IsActiveAndEnabled() || !renderer->sprite || renderer->sprite->IsDestroyed()) continue;
        if (SeesLayer(camera, *renderer->GetSceneObject()))
            sprites.push_back({renderer, nullptr, distanceOf(*renderer)});
    }
    // The sorting order wins over distance: order 0 at distance 2 is drawn before order 1 at
    // distance 50. Within one order the farther item comes first, so nearer sprites blend over it.
    const auto byOrderThenFarthest = [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    };
    std::stable_sort(meshes.begin(), meshes.end(), byOrderThenFarthest);
    std::stable_sort(sprites.begin(), sprites.end(), byOrderThenFarthest);
    // Meshes first: they write depth, so sprites behind them stay hidden.
    for (const std::vector<Item>* group : {&meshes, &sprites}) {
        for (const Item& item : *group) {
            // The Ref is taken before any listener is told, so that the check after the
            // notification can notice when the renderer has gone.
            const Ref<const Renderer> renderer(item.renderer);
            if (item.mesh) {
                NotifyWillRender(camera, *item.renderer, item.mesh->GetBoundsMin(),
                                 item.mesh->GetBoundsMax());
            } else {
                const Sprite& sprite = *static_cast<const SpriteRenderer*>(item.renderer)->sprite;
                // The box matches the quad that DrawSprite fills: a 100 x 50 texel sprite at 100
                // texels per unit with pivot (0.5, 0.5) spans (-0.5, -0.25) to (0.5, 0.25), flat
                // at z = 0.
                const glm::vec4 rect = sprite.GetRect();
                const glm::vec2 size = glm::vec2(rect.z, rect.w) / sprite.GetPixelsPerUnit();
                const glm::vec2 min = -sprite.GetPivot() * size;
                NotifyWillRender(camera, *item.renderer, glm::vec3(min, 0.0f), glm::vec3(min + size, 0.0f));
            }
            // A listener may have destroyed or disabled what it was told about.
            if (!renderer || renderer->IsDestroyPending() || !renderer->IsActiveAndEnabled()) continue;
            if (item.mesh)
                DrawMesh(m_frame, camera, static_cast<const MeshRenderer&>(*renderer), *item.mesh);
            else
                DrawSprite(m_frame, camera, static_cast<const SpriteRenderer&>(*renderer));
        }
    }
}

}  // namespace Engine
