// Script surface of the scene switch, the sound manager and the camera's
// field-of-view adapter.
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/resources/SceneInfo.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/CameraScale.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;

// GetActiveScene and the callback of LoadSceneAsync both hand scripts a SceneInfo, so its binding
// belongs with the manager's. The name is bound with a single accessor, for reading.
void BindScenes(ScriptState& state) {
    Bind<SceneInfo>(state, "Engine.Scene").Property("name", &SceneInfo::name);
    Bind<SceneManager>(state, "TesselFramework.SceneManager")
        .Base<Engine::Component>()
        .Method("LoadSceneAsync", &SceneManager::LoadSceneAsync)
        .Method("GetActiveScene", [](SceneManager& m) { return SceneInfo::Of(m.GetActiveScene()); });
}

// AudioClip is bound beside the manager because LoadAudioClip returns one and Play takes one back.
void BindSound(ScriptState& state) {
    Bind<Engine::AudioClip>(state, "Engine.AudioClip")
        .Base<Engine::Object>()
        .Property("length", &Engine::AudioClip::GetLength)
        .Property("channels", &Engine::AudioClip::GetChannels)
        .Property("frequency", &Engine::AudioClip::GetFrequency);
    using M = SoundManager;
    // The quoted names are what scripts call, and Lua tells upper from lower case:
    // "CanPlayBackSound" and "PlayBacksound" differ in the S, and changing either breaks scripts
    // that use it. The C++ members can be renamed freely.
    Bind<M>(state, "TesselFramework.SoundManager")
        .Base<Engine::Component>()
        .Method("LoadAudioClip", &M::LoadAudioClip)
        .Method("CanPlayBackSound", &M::CanPlayBackSound)
        .Method("CanPlaySoundEffect", &M::CanPlaySoundEffect)
        .Method("PlayBacksound", &M::PlayBacksound)
        .Method("Play", &M::Play);
}

void BindCameraScale(ScriptState& state) {
    using C = CameraScale;
    // Each field is passed twice, once for reading and once for writing, so scripts can change
    // these values on a live camera as well as call its methods.
    Bind<C>(state, "TesselFramework.CameraScale")
        .Base<Engine::Component>()
        .Property("timeTicker", &C::timeTicker, &C::timeTicker)
        .Property("fieldOfView", &C::fieldOfView, &C::fieldOfView)
        .Property("standardWidth", &C::standardWidth, &C::standardWidth)
        .Property("standardHeight", &C::standardHeight, &C::standardHeight)
        .Property("isWidthSuit", &C::isWidthSuit, &C::isWidthSuit)
        .Property("forceWidthSuit", &C::forceWidthSuit, &C::forceWidthSuit)
        .Property("standardRate", &C::standardRate, &C::standardRate)
        .Method("SetFOV", &C::SetFOV)
        .Method("GetFOV", &C::GetFOV)
        .Method("FixedView", &C::FixedView);
}

}  // namespace

// The macro supplies state, which is passed on to each of the three binders. A new binder takes
// effect only when it is called from here.
TESSEL_LUA_BINDINGS(SceneBindings) {
    BindScenes(state);
    BindSound(state);
    BindCameraScale(state);
}
