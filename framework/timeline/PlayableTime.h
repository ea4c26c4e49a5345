#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace TesselFramework {

// A clip that drives the game's time scale along `mCure` (normalised clip
// time 0..1 to a scale) while it plays, and puts it back to 1 when the
// graph starts and when the clip stops being played. Values below 0 count as 0.
class PlayableTime : public Engine::PlayableBehaviour {
public:
    void OnGraphStart(Engine::Playable& playable) override;
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData& info) override;
    void PrepareFrame(Engine::Playable& playable, const Engine::FrameData& info) override;

    Engine::AnimationCurve mCure;
    float curTime = 0.0f;  // kept across plays of the same graph
    float maxTime = 0.0f;
};

}  // namespace TesselFramework
