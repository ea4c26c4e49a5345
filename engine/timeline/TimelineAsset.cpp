/*
 * Derives a timeline's length and outputs from its tracks on each call, so clips added later count
 * at once.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace Engine {

double TimelineAsset::GetDuration() const {
    // Without tracks the length is zero; tracks ending at 5 and 7 give 7.
    double end = 0.0;
    for (const auto& track : m_tracks) end = std::max(end, track->GetDuration());
    return end;
}

std::vector<PlayableBinding> TimelineAsset::GetOutputs() const {
    std::vector<PlayableBinding> outputs;
    outputs.reserve(m_tracks.size());
    for (const auto& track : m_tracks)
        outputs.push_back({track->GetName(), track, track->GetOutputTargetType()});
    return outputs;
}

}  // namespace Engine
