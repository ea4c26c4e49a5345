#pragma once
#include <memory>

#include "engine/timeline/TrackAsset.h"

namespace Engine {

// Shows its bound scene object while one of its clips plays: the object is
// made active when a clip starts and inactive when it stops being played
// (also on pause and stop, so after playback the object is left inactive).
class ActivationTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    std::string GetOutputTargetType() const override { return "SceneObject"; }

    // An "Active" clip over [start, start + duration).
    std::shared_ptr<TimelineClip> CreateActivationClip(double start, double duration);
};

}  // namespace Engine
