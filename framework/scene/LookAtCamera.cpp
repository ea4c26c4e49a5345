#include "framework/scene/LookAtCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

void LookAtCamera::Start() {
    trans = GetTransform();
    if (Engine::SceneObject* camera = GetEngine().FindWithTag("MainCamera"))
        mainCameraTrans = camera->GetTransform();
}

void LookAtCamera::Update() {
    if (!trans || !mainCameraTrans) return;
    // Transforms keep rotations as quaternions; copying one copies the Euler angles it stands for.
    trans->SetLocalRotation(mainCameraTrans->GetLocalRotation());
}

}  // namespace TesselFramework
