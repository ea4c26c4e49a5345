#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace Engine {

class ComponentFields;
class Engine;

// What a camera does to the frame before it draws (the engine's values).
// There is no sky: Skybox clears with the background colour, as SolidColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the scene: perspective with a vertical field of view, or
// orthographic with a half height. The camera looks along its transform's
// +Z with +Y up. Screen points are pixels from the bottom left, their z the
// distance in front of the camera; viewport points run 0..1.
// Cameras draw in order of depth, each over the whole screen.
// Template fields: "fieldOfView", "orthographic", "orthographicSize",
// "nearClipPlane", "farClipPlane", "depth", "cullingMask", "backgroundColor",
// "clearFlags".
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    // Cameras need no frame callbacks: the renderer reads them.
    Camera() { m_frameCallbacks = false; }

    const char* ClassName() const override { return "Camera"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);
    // Makes sure the engine draws frames once there is a camera.
    void Awake() override;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* GetMain(const Engine& engine);
    // Every enabled camera on an active object, by depth (ties keep scene order).
    static std::vector<Camera*> GetAllCameras(const Engine& engine);

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;  // one bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // Per layer, the distance beyond which its objects are not drawn (0: the
    // far plane). Empty until set; when set it holds exactly kLayerCount
    // entries (other sizes raise ArgumentError).
    const std::vector<float>& GetLayerCullDistances() const { return m_layerCullDistances; }
    void SetLayerCullDistances(std::vector<float> distances);
    // The distance limit for objects of `layer` (the far plane when none is set).
    float CullDistanceOf(int layer) const;

    // The screen the camera draws to.
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width over height of the screen the camera draws to.
    float GetAspect() const;
    // The camera's own projection from its lens, unless one was set.
    glm::mat4 GetProjectionMatrix() const;
    // Replaces the lens's projection (drawing and point conversions follow it)
    // until ResetProjectionMatrix lets the camera compute its own again.
    void SetProjectionMatrix(const glm::mat4& projection);
    void ResetProjectionMatrix() { m_hasCustomProjection = false; }
    bool HasCustomProjection() const { return m_hasCustomProjection; }
    // World to camera space, camera space looking down -Z (as projection matrices expect).
    glm::mat4 GetWorldToCameraMatrix() const;
    glm::vec3 GetForward() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // (x, y) on the screen, z the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;

private:
    // A point `depth` in front of the camera on the ray through a viewport
    // point, by unprojecting through the custom projection.
    glm::vec3 UnprojectViewportPoint(const glm::vec3& viewport) const;

    std::vector<float> m_layerCullDistances;
    glm::mat4 m_customProjection{1.0f};
    bool m_hasCustomProjection = false;
};

}  // namespace Engine
