#pragma once
#include <memory>
#include <string>

#include "engine/timeline/PlayableAsset.h"

namespace Engine {

// A clip on a track: it plays over [start, start + duration) of the timeline.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::shared_ptr<PlayableAsset> asset;
    std::string displayName;

    double GetEnd() const { return start + duration; }
};

}  // namespace Engine
