#include "framework/script/LuaHelperSupport.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace TesselFramework {

Engine::Engine& LuaHelperSupport::CurrentEngine() {
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine) throw Engine::NullObjectError("no engine is running");
    return *engine;
}

Engine::Camera& LuaHelperSupport::MainCamera() {
    Engine::Camera* camera = Engine::Camera::GetMain(CurrentEngine());
    if (!camera) throw Engine::NullObjectError("there is no main camera");
    return *camera;
}

}  // namespace TesselFramework
