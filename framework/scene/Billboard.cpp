#include "framework/scene/Billboard.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/WorldPose.h"

namespace TesselFramework {

void Billboard::Awake() {
    if (Engine::SceneObject* object = GetEngine().FindWithTag("MainCamera"))
        mainCamera = object->GetComponent<Engine::Camera>();
}

void Billboard::OnWillRenderObject(const Engine::Camera&) {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera || !camera->IsEnabled()) return;
    // Looking at (own position + camera forward) with the camera's up is exactly the camera's rotation.
    Engine::SetWorldRotation(*GetTransform(), Engine::GetWorldRotation(*camera->GetTransform()));
}

}  // namespace TesselFramework
