#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/timeline/PlayableAsset.h"

namespace TesselFramework {

// The authored time clip: its curve is copied into each PlayableTime it makes.
class PlayableTimeAsset : public Engine::PlayableAsset {
public:
    PlayableTimeAsset() : Engine::PlayableAsset("PlayableTimeAsset") {}
    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& director,
                                                              Engine::SceneObject* owner) override;

    Engine::AnimationCurve mCure;
};

}  // namespace TesselFramework
