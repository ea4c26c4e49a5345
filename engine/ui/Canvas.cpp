/*
 * Fits a root screen-space canvas to the display and maps screen points onto canvas planes.
 * FitToScreen runs on waking, on enabling, on mode or scale changes and on every update, deriving
 * the rect from the current screen size and m_scaleFactor. Nested canvases defer to their root,
 * found by climbing the parents through Of, for the render mode and event camera. Enabling
 * registers the canvas with UiSystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// FitToScreen divides by the scale factor, so it must stay above zero.
constexpr float kMinScaleFactor = 0.0001f;

// The world-space ray through a screen pixel, by unprojecting the near and
// far clip planes (whatever the projection's handedness).
bool ScreenRay(const Camera& camera, glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) {
    const Screen& display = camera.GetEngine().GetScreen();
    if (display.GetWidth() <= 0 || display.GetHeight() <= 0) return false;
    const glm::mat4 view = glm::inverse(camera.GetTransform()->GetLocalToWorldMatrix());
    const glm::mat4 inverse = glm::inverse(camera.GetProjectionMatrix() * view);
    // Pixels map to clip coordinates from -1 to 1: on a width of 800, x = 200 gives -0.5.
    const float x = 2.0f * screen.x / display.GetWidth() - 1.0f;
    const float y = 2.0f * screen.y / display.GetHeight() - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    // The inverse matrix can leave w other than 1, and only xyz / w is a world position.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = glm::vec3(nearPoint);
    direction = glm::vec3(farPoint - nearPoint);
    return glm::dot(direction, direction) > 0.0f;
}

}  // namespace

std::unique_ptr<Component> Canvas::Clone() const {
    auto copy = std::make_unique<Canvas>();
    copy->m_renderMode = m_renderMode;
    copy->m_scaleFactor = m_scaleFactor;
    copy->m_worldCamera = m_worldCamera;
    copy->sortingOrder = sortingOrder;
    return copy;
}

void Canvas::ReadFields(const ComponentFields& fields) {
    // Out-of-range numbers are clamped first, so the cast yields a declared mode.
    m_renderMode = static_cast<RenderMode>(std::clamp(fields.Get("renderMode", 0), 0, 2));
    SetScaleFactor(fields.Get("scaleFactor", m_scaleFactor));
    sortingOrder = fields.Get("sortingOrder", sortingOrder);
    fields.GetReference<Camera>("worldCamera", [this](Camera* camera) { SetWorldCamera(camera); });
}

void Canvas::Awake() {
    // FitToScreen returns early without a RectTransform, so one is ensured first.
    GetSceneObject()->GetOrAddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() {
    GetEngine().GetSystem<UiSystem>().AddCanvas(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    GetEngine().GetSystem<UiSystem>().RemoveCanvas(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    m_scaleFactor = std::max(factor, kMinScaleFactor);
    if (GetSceneObject()) FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Canvas::Of(const Component& component) {
    // Starts at the component's own object, so a canvas there is found before those above it.
    for (const SceneObject* o = component.GetSceneObject(); o; o = o->GetParent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject()->GetParent();
    // The search starts at the parent, since from this object Of would return this canvas itself.
    return !parent || !Of(*parent->GetTransform());
}

Canvas* Canvas::GetRootCanvas() const {
    // Each step up lands on a canvas, because Of finds one whenever IsRootCanvas is false.
    Canvas* root = const_cast<Canvas*>(this);
    while (!root->IsRootCanvas()) root = Of(*root->GetSceneObject()->GetParent()->GetTransform());
    return root;
}

Camera* Canvas::GetEventCamera() const {
    const Canvas* root = GetRootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = root->GetWorldCamera()) return camera;
    return Camera::GetMain(GetEngine());
}

void Canvas::FitToScreen() {
    if (!GetSceneObject() || m_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const Screen& screen = GetEngine().GetScreen();
    const glm::vec2 size(static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()));
    Transform* t = GetTransform();
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(m_scaleFactor));
    if (rect->GetAnchorMin() != glm::vec2(0.0f)) rect->SetAnchorMin(glm::vec2(0.0f));
    if (rect->GetAnchorMax() != glm::vec2(0.0f)) rect->SetAnchorMax(glm::vec2(0.0f));
    if (rect->GetPivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    // An 800 x 600 screen at scale factor 2 gives a 400 x 300 rect, which the local scale brings
    // back to 800 x 600 pixels.
    if (rect->GetSizeDelta() != size / m_scaleFactor) rect->SetSizeDelta(size / m_scaleFactor);
    // With the pivot at the centre, half the screen size puts the lower left corner at the origin.
    t->SetLocalPosition({size * 0.5f, 0.0f});
}

std::optional<glm::vec3> Canvas::ScreenToCanvasWorld(glm::vec2 screen) const {
    const Canvas* root = GetRootCanvas();
    if (root->m_renderMode != RenderMode::WorldSpace) return glm::vec3(screen, 0.0f);
    const Camera* camera = GetEventCamera();
    glm::vec3 origin, direction;
    if (!camera || !ScreenRay(*camera, screen, origin, direction)) return std::nullopt;
    const glm::mat4 toWorld = root->GetTransform()->GetLocalToWorldMatrix();
    // The plane passes through the root canvas's origin, with its local z axis as the normal.
    const glm::vec3 planePoint(toWorld[3]);
    const glm::vec3 normal = glm::normalize(glm::vec3(toWorld[2]));
    const float facing = glm::dot(direction, normal);
    // A ray almost parallel to the plane has no usable intersection, and the division below would
    // blow up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    // Solves for the ray parameter: origin z = -10, direction z = 100 and a plane at z = 0 facing
    // along z give t = 10 / 100 = 0.1. A negative t lies behind the ray's start on the near plane.
    const float t = glm::dot(planePoint - origin, normal) / facing;
    if (t < 0.0f) return std::nullopt;
    return origin + direction * t;
}

}  // namespace Engine
