/*
 * Holds the two lookups that need VirtualCamera's complete type: finding the camera on the same
 * object, and keying per-camera state by instance ID.
 */
#include "engine/vcam/VirtualCameraExtension.h"

#include "engine/core/SceneObject.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {

VirtualCamera* VirtualCameraExtension::GetVirtualCamera() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<VirtualCamera>() : nullptr;
}

int64_t VirtualCameraExtension::InstanceOf(const VirtualCamera& vcam) {
    return vcam.GetInstanceID();
}

}  // namespace Engine
