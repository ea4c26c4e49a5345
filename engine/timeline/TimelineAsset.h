#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableBinding.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

// An authored sequence: tracks of clips. Its length is the end of its last clip.
class TimelineAsset : public Object {
public:
    using Object::Object;

    template <class T>
    std::shared_ptr<T> CreateTrack(std::string name) {
        auto track = std::make_shared<T>(std::move(name));
        m_tracks.push_back(track);
        return track;
    }
    const std::vector<std::shared_ptr<TrackAsset>>& GetTracks() const { return m_tracks; }
    double GetDuration() const;
    // One output per track, in track order, each with the track as its source.
    std::vector<PlayableBinding> GetOutputs() const;

private:
    std::vector<std::shared_ptr<TrackAsset>> m_tracks;
};

}  // namespace Engine
