#pragma once
#include "engine/timeline/TrackAsset.h"

namespace Engine {

// A track of custom clips; it drives no object of its own.
class PlayableTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
};

}  // namespace Engine
