#pragma once
#include <memory>
#include <string>

namespace Engine {

class TrackAsset;

// One output of a timeline: the track that feeds it, named after the track.
struct PlayableBinding {
    std::string streamName;
    std::shared_ptr<TrackAsset> sourceObject;
    std::string outputTargetType;  // empty when the track drives no object
};

}  // namespace Engine
