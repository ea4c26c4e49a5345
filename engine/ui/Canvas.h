#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Camera;
class ComponentFields;
class RectTransform;

// The root of a user-interface tree. A root canvas in either screen-space
// mode covers the screen: its rect is the screen size divided by the scale
// factor, and world units below it are screen pixels (origin bottom left).
// Screen-space-camera canvases are laid out and hit-tested like overlays;
// their camera is what conversions between world and canvas use. A
// world-space canvas keeps the rect and transform it is given and is hit by
// a ray from its camera (the main camera when none is set). Nested canvases
// are ordinary rects that may sort differently.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    const char* ClassName() const override { return "Canvas"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "renderMode" (0, 1, 2), "scaleFactor", "sortingOrder".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { FitToScreen(); }

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    float GetScaleFactor() const { return m_scaleFactor; }
    // Values below a small positive minimum are raised to it.
    void SetScaleFactor(float factor);
    Camera* GetWorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    int sortingOrder = 0;

    bool IsRootCanvas() const;
    // The outermost canvas above this one (itself when it is a root).
    Canvas* GetRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // The camera that sees this canvas's root: null for overlays.
    Camera* GetEventCamera() const;

    // The world point of this canvas's plane under a screen point; empty
    // when the ray from the event camera misses the plane.
    std::optional<glm::vec3> ScreenToCanvasWorld(glm::vec2 screen) const;

    // Sets a root screen-space canvas to the current screen; called each frame.
    void FitToScreen();

    // The canvas that contains `component`'s object (nearest above), or null.
    static Canvas* Of(const Component& component);

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    float m_scaleFactor = 1.0f;
    Ref<Camera> m_worldCamera;
};

}  // namespace Engine
