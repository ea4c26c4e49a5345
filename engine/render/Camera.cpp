#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"

namespace Engine {

std::unique_ptr<Component> Camera::Clone() const {
    auto copy = std::make_unique<Camera>();
    copy->fieldOfView = fieldOfView;
    copy->orthographic = orthographic;
    copy->orthographicSize = orthographicSize;
    copy->nearClipPlane = nearClipPlane;
    copy->farClipPlane = farClipPlane;
    copy->depth = depth;
    copy->cullingMask = cullingMask;
    copy->backgroundColor = backgroundColor;
    copy->layerCullDistances = layerCullDistances;
    return copy;
}

void Camera::ReadFields(const ComponentFields& fields) {
    fieldOfView = fields.Get("fieldOfView", fieldOfView);
    orthographic = fields.Get("orthographic", orthographic);
    orthographicSize = fields.Get("orthographicSize", orthographicSize);
    nearClipPlane = fields.Get("nearClipPlane", nearClipPlane);
    farClipPlane = fields.Get("farClipPlane", farClipPlane);
    depth = fields.Get("depth", depth);
    cullingMask = fields.Get("cullingMask", cullingMask);
    backgroundColor = fields.GetVector4("backgroundColor", backgroundColor);
}

Camera* Camera::GetMain(const Engine& engine) {
    for (SceneObject* object : engine.FindObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsEnabled()) return camera;
    return nullptr;
}

float Camera::GetAspect() const {
    const Screen& screen = GetEngine().GetScreen();
    return screen.GetHeight() > 0 ? static_cast<float>(screen.GetWidth()) / screen.GetHeight() : 1.0f;
}

glm::mat4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace Engine
