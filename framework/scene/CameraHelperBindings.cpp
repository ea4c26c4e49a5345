// Script surface of the camera helpers: the projection switch, the blur
// effect and the drawn-this-frame probe.
#include "framework/scene/BackupCameraProjectionChange.h"
#include "framework/scene/GaussianBlur.h"
#include "framework/scene/IsRendering.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// Passing the same member pointer as getter and setter gives scripts the raw field: a write is
// stored as it comes, with no validation step such as the collider's setters have.
void BindProjectionChange(ScriptState& state) {
    using P = TesselFramework::BackupCameraProjectionChange;
    Bind<P>(state, "TesselFramework.BackupCameraProjectionChange")
        .Base<Engine::Component>()
        .Property("ChangeProjection", &P::ChangeProjection, &P::ChangeProjection)
        .Property("_changing", &P::_changing, &P::_changing)
        .Property("_test", &P::_test, &P::_test)
        .Property("ProjectionChangeTime", &P::ProjectionChangeTime, &P::ProjectionChangeTime)
        .Property("_currentT", &P::_currentT, &P::_currentT)
        .Property("far", &P::far, &P::far)
        .Property("near", &P::near, &P::near)
        .Property("osize", &P::osize, &P::osize)
        .Property("currentlyOrthographic", &P::currentlyOrthographic, &P::currentlyOrthographic)
        .Method("SwitchProjection", &P::SwitchProjection);
}

// Raw writes are tolerable for the sizes because OnRenderImage limits them on use: downSample is
// clamped to 0..30 there, and an iteration of zero or less runs no blur pass.
void BindBlur(ScriptState& state) {
    using G = TesselFramework::GaussianBlur;
    Bind<G>(state, "TesselFramework.GaussianBlur")
        .Base<Engine::Component>()
        .Property("_Material", &G::_Material, &G::_Material)
        .Property("BlurRadius", &G::BlurRadius, &G::BlurRadius)
        .Property("downSample", &G::downSample, &G::downSample)
        .Property("iteration", &G::iteration, &G::iteration);
}

// The flag and both times are independent raw fields to a script; writing a time does not
// recompute isRendering here.
void BindProbe(ScriptState& state) {
    using R = TesselFramework::IsRendering;
    Bind<R>(state, "TesselFramework.IsRendering")
        .Base<Engine::Component>()
        .Property("lastTime", &R::lastTime, &R::lastTime)
        .Property("currentTime", &R::currentTime, &R::currentTime)
        .Property("isRendering", &R::isRendering, &R::isRendering);
}

}  // namespace

// A new helper class needs its own Bind function and a call in this block, or scripts will not see
// it.
TESSEL_LUA_BINDINGS(CameraHelperBindings) {
    BindProjectionChange(state);
    BindBlur(state);
    BindProbe(state);
}
