/*
 * Makes checked clips for a track and measures where they end.
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<TimelineClip> TrackAsset::CreateClip(std::shared_ptr<PlayableAsset> asset, double start,
                                                     double duration) {
    if (!asset) throw NullObjectError("track '" + GetName() + "': a clip needs an asset");
    // The negated tests reject NaN as well; a zero duration passes.
    if (!(start >= 0.0) || !(duration >= 0.0))
        throw ArgumentError("track '" + GetName() + "': clip start and duration must not be negative");
    auto clip = std::make_shared<TimelineClip>();
    clip->start = start;
    clip->duration = duration;
    // Must come before the move below, which empties asset.
    clip->displayName = asset->GetName();
    clip->asset = std::move(asset);
    m_clips.push_back(clip);
    return clip;
}

double TrackAsset::GetDuration() const {
    double end = 0.0;
    // Clips can be added in any order, so the largest end counts, not that of the newest clip.
    for (const auto& clip : m_clips) end = std::max(end, clip->GetEnd());
    return end;
}

}  // namespace Engine
