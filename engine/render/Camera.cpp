/*
 * Turns lens settings and the transform's pose into matrices, and converts points between world,
 * viewport and screen space. Screen conversions only scale by the pixel size and leave the rest to
 * the viewport ones. A custom projection replaces the lens in both directions, so a point
 * converted out and back stays consistent. The transform looks along +Z while the matrices expect
 * -Z, so each path through them flips z once. Static lookups pick the enabled cameras of a scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldPose.h"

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
    copy->clearFlags = clearFlags;
    copy->backgroundColor = backgroundColor;
    copy->m_layerCullDistances = m_layerCullDistances;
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
    // Read as a number and checked before the cast, because a cast to the enum would accept any
    // value. The fields read above keep their new values when this throws.
    const int flags = fields.Get("clearFlags", static_cast<int>(clearFlags));
    if (flags < 1 || flags > 4)
        throw FormatError("field 'clearFlags': " + std::to_string(flags) + " is not 1..4");
    clearFlags = static_cast<CameraClearFlags>(flags);
    backgroundColor = fields.GetVector4("backgroundColor", backgroundColor);
}

void Camera::Awake() {
    // Called for its effect alone; the returned system is not needed.
    GetEngine().GetSystem<RenderSystem>();
}

Camera* Camera::GetMain(const Engine& engine) {
    for (SceneObject* object : engine.FindObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsEnabled()) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras(const Engine& engine) {
    std::vector<Camera*> cameras;
    // The cast is unchecked and relies on the class name "Camera" belonging to Camera components
    // alone.
    for (Component* c : engine.FindObjectsOfClass("Camera"))
        if (c->IsActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(c));
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// An empty list is accepted and puts every layer back on the far plane. The size is checked before
// the move, so a refused list leaves the old one in place.
void Camera::SetLayerCullDistances(std::vector<float> distances) {
    if (!distances.empty() && distances.size() != static_cast<size_t>(kLayerCount))
        throw ArgumentError("layerCullDistances needs exactly " + std::to_string(kLayerCount) +
                            " entries, got " + std::to_string(distances.size()));
    m_layerCullDistances = std::move(distances);
}

float Camera::CullDistanceOf(int layer) const {
    // An empty list ends here too, since no layer is below size 0. With a far plane of 1000, an
    // entry of 50 gives 50, while 0 and 2000 both give 1000.
    if (layer < 0 || layer >= static_cast<int>(m_layerCullDistances.size())) return farClipPlane;
    const float distance = m_layerCullDistances[static_cast<size_t>(layer)];
    return distance > 0.0f ? std::min(distance, farClipPlane) : farClipPlane;
}

int Camera::GetPixelWidth() const {
    return GetEngine().GetScreen().GetWidth();
}
int Camera::GetPixelHeight() const {
    return GetEngine().GetScreen().GetHeight();
}

float Camera::GetAspect() const {
    const int height = GetPixelHeight();
    // A screen without height would divide by zero; a square aspect keeps the projection finite.
    return height > 0 ? static_cast<float>(GetPixelWidth()) / height : 1.0f;
}

glm::mat4 Camera::GetProjectionMatrix() const {
    if (m_hasCustomProjection) return m_customProjection;
    const float aspect = GetAspect();
    // orthographicSize is half the height: 5 at aspect 2 shows x from -10 to 10 and y from -5 to
    // 5.
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const glm::mat4& projection) {
    m_customProjection = projection;
    m_hasCustomProjection = true;
}

// A custom matrix need not match the lens fields, so the point is found through its inverse alone.
// Used only while a custom projection is set.
glm::vec3 Camera::UnprojectViewportPoint(const glm::vec3& viewport) const {
    const glm::mat4 inverse = glm::inverse(m_customProjection);
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const auto unproject = [&](float z) {
        const glm::vec4 p = inverse * glm::vec4(ndc, z, 1.0f);
        // The tiny divisor stands in for a w of 0 and avoids a division by zero.
        return glm::vec3(p) / (p.w != 0.0f ? p.w : 1e-20f);
    };
    // Camera space looks down -Z; walk the ray from the near to the far plane to the asked depth.
    const glm::vec3 nearEye = unproject(-1.0f);
    const glm::vec3 farEye = unproject(1.0f);
    const float span = farEye.z - nearEye.z;
    // Depth is linear along the ray in camera space, so t follows from z alone. With the near
    // point at z -1, the far point at -101 and an asked depth of 10, t = (-10 + 1) / -100 = 0.09,
    // which lands on z -10. A ray with no depth span stays at its near point.
    const float t = span != 0.0f ? (-viewport.z - nearEye.z) / span : 0.0f;
    glm::vec3 eye = nearEye + (farEye - nearEye) * t;
    eye.z = -eye.z;  // back to the transform's +Z forward
    return glm::vec3(GetWorldPose(*GetTransform()) * glm::vec4(eye, 1.0f));
}

// The inverse pose brings the point into the transform's space first, then z is mirrored: a point
// 5 units ahead ends up at z -5. Swapping the factors would mirror the world instead.
glm::mat4 Camera::GetWorldToCameraMatrix() const {
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::inverse(GetWorldPose(*GetTransform()));
}

glm::vec3 Camera::GetForward() const {
    return GetWorldRotation(*GetTransform()) * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 eye = GetWorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = GetProjectionMatrix() * eye;
    // In perspective, w is 0 for points level with the camera. Points behind it come back with a
    // negative z, so callers must check z before using x and y.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * GetPixelWidth(), v.y * GetPixelHeight(), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    if (m_hasCustomProjection) return UnprojectViewportPoint(viewport);
    const float aspect = GetAspect();
    // Half the height of the view at the asked depth, which grows with distance only in
    // perspective. At 90 degrees and depth 10 it is 10, so viewport (0.75, 0.5) at aspect 2
    // becomes local (10, 0, 10).
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    const glm::vec4 local((viewport.x * 2.0f - 1.0f) * halfHeight * aspect,
                          (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z, 1.0f);
    return glm::vec3(GetWorldPose(*GetTransform()) * local);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const int width = GetPixelWidth();
    const int height = GetPixelHeight();
    // A screen without size gives 0 instead of dividing by zero.
    return {width > 0 ? screen.x / width : 0.0f, height > 0 ? screen.y / height : 0.0f, screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Two points on the same pixel give the direction, which suits every projection: orthographic rays
// come out parallel, perspective ones spread. Ray normalises the difference, so distances along it
// are world units from the near plane.
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const glm::vec3 viewport = ScreenToViewportPoint(screen);
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace Engine
