/*
 * Sets the engine's time scale from a curve on every prepared frame of a clip. Playing stores the
 * clip length, PrepareFrame adds up elapsed time and divides by that length to get the curve
 * position, and pausing restores normal speed.
 */
#include "framework/timeline/PlayableTime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "framework/timeline/PlayableTimeAsset.h"

namespace TesselFramework {

namespace {

void SetTimeScale(const Engine::Playable& playable, float scale) {
    // A curve that dips below zero (a tangent's overshoot) stops time rather than failing.
    if (playable.director) playable.director->GetEngine().SetTimeScale(std::max(scale, 0.0f));
}

}  // namespace

void PlayableTime::OnGraphStart(Engine::Playable& playable) {
    SetTimeScale(playable, 1.0f);
}

void PlayableTime::OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData&) {
    // Must be set before PrepareFrame, which divides by it.
    maxTime = static_cast<float>(playable.duration);
}

void PlayableTime::PrepareFrame(Engine::Playable& playable, const Engine::FrameData& info) {
    // In a clip of 4 seconds, after 1 second of accumulated time the curve is read at 1 / 4 =
    // 0.25.
    curTime += static_cast<float>(info.deltaTime);
    SetTimeScale(playable, mCure.Evaluate(curTime / maxTime));
}

void PlayableTime::OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData&) {
    SetTimeScale(playable, 1.0f);
}

std::shared_ptr<Engine::PlayableBehaviour> PlayableTimeAsset::CreatePlayable(Engine::PlayableDirector&,
                                                                             Engine::SceneObject*) {
    auto behaviour = std::make_shared<PlayableTime>();
    // Giving each behaviour its own curve means later edits to the asset's curve do not reach it.
    behaviour->mCure = mCure;
    return behaviour;
}

}  // namespace TesselFramework
