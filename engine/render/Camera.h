#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;
class Engine;

// A view into the scene: perspective with a vertical field of view, or
// orthographic with a half height. Cameras draw in order of depth.
// Template fields: "fieldOfView", "orthographic", "orthographicSize",
// "nearClipPlane", "farClipPlane", "depth", "cullingMask", "backgroundColor".
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    // Cameras need no frame callbacks: the renderer reads them.
    Camera() { m_frameCallbacks = false; }

    const char* ClassName() const override { return "Camera"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* GetMain(const Engine& engine);

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;  // one bit per layer
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Per layer, the distance beyond which its objects are not drawn; 0 uses the far plane.
    std::array<float, kLayerCount> layerCullDistances{};

    // Width over height of the screen the camera draws to.
    float GetAspect() const;
    glm::mat4 GetProjectionMatrix() const;
};

}  // namespace Engine
