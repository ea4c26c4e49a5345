#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TimelineClip.h"

namespace Engine {

// A track of a timeline: a name (its output's stream name), its clips and
// the kind of object it drives (empty when it needs none).
class TrackAsset : public Object {
public:
    using Object::Object;

    // Raises NullObjectError for a null asset, ArgumentError for a negative start or duration.
    std::shared_ptr<TimelineClip> CreateClip(std::shared_ptr<PlayableAsset> asset, double start,
                                             double duration);
    const std::vector<std::shared_ptr<TimelineClip>>& GetClips() const { return m_clips; }
    // The end of the last clip.
    double GetDuration() const;

    // The class name of what the track binds to ("SceneObject", ...); empty for none.
    virtual std::string GetOutputTargetType() const { return {}; }

    bool muted = false;

private:
    std::vector<std::shared_ptr<TimelineClip>> m_clips;
};

}  // namespace Engine
