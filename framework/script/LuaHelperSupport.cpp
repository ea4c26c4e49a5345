/*
 * Finds the current engine's main camera for the helper API, and throws instead of handing back
 * null.
 */
#include "framework/script/LuaHelperSupport.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace TesselFramework {

Engine::Camera& LuaHelperSupport::MainCamera() {
    Engine::Camera* camera = Engine::Camera::GetMain(Engine::Engine::Current());
    if (!camera) throw Engine::NullObjectError("there is no main camera");
    return *camera;
}

}  // namespace TesselFramework
