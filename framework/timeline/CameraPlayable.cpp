/*
 * Starts the camera fade when a timeline clip begins to play, reaching the scene through the
 * director's engine; the graph start and pause callbacks just log. The asset's factory method is
 * defined here too, next to the behaviour it creates.
 */
#include "framework/timeline/CameraPlayable.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "framework/scene/SwitchCamera.h"
#include "framework/timeline/CameraPlayableAsset.h"

namespace TesselFramework {

void CameraPlayable::OnGraphStart(Engine::Playable&) {
    Engine::Console::Instance().Log("进入OnGraphStart");
}

void CameraPlayable::OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData&) {
    Engine::Console::Instance().Log("进入OnBehaviourPlay");
    // The director is the sole route to the engine here, so without one there is no camera lookup.
    if (!playable.director) return;
    Engine::SceneObject* camera = playable.director->GetEngine().FindWithTag("MainCamera");
    // A main camera without the fade simply cuts.
    if (auto* fade = camera ? camera->GetComponent<SwitchCamera>() : nullptr) fade->onSwtichCamera();
}

void CameraPlayable::OnBehaviourPause(Engine::Playable&, const Engine::FrameData&) {
    Engine::Console::Instance().Log("进入OnBehaviourPause");
}

// Each call makes a new behaviour; the director and owner are not needed because CameraPlayable
// looks up its camera when it plays.
std::shared_ptr<Engine::PlayableBehaviour> CameraPlayableAsset::CreatePlayable(Engine::PlayableDirector&,
                                                                               Engine::SceneObject*) {
    return std::make_shared<CameraPlayable>();
}

}  // namespace TesselFramework
