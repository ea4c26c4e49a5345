#pragma once
#include "engine/timeline/PlayableBehaviour.h"

namespace TesselFramework {

// A clip that tells the main camera's SwitchCamera to fade to the new view
// when the clip starts playing.
class CameraPlayable : public Engine::PlayableBehaviour {
public:
    void OnGraphStart(Engine::Playable& playable) override;
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData& info) override;
};

}  // namespace TesselFramework
