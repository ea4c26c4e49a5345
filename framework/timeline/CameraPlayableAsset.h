#pragma once
#include "engine/timeline/PlayableAsset.h"

namespace TesselFramework {

// The authored clip whose behaviour is a CameraPlayable.
class CameraPlayableAsset : public Engine::PlayableAsset {
public:
    CameraPlayableAsset() : Engine::PlayableAsset("CameraPlayableAsset") {}
    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& director,
                                                              Engine::SceneObject* owner) override;
};

}  // namespace TesselFramework
