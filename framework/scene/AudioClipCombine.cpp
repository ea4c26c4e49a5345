/*
 * Appends the sample bytes of the present clips to one buffer, in list order, and writes that
 * buffer into a newly created clip.
 */
#include "framework/scene/AudioClipCombine.h"

#include <algorithm>
#include <string>

#include "framework/scene/AudioClipExtension.h"

namespace TesselFramework {

std::shared_ptr<Engine::AudioClip> AudioClipCombine::Combine(
    const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    const auto first = std::find_if(clips.begin(), clips.end(), [](const auto& c) { return c != nullptr; });
    if (first == clips.end()) return nullptr;
    const int channels = (*first)->GetChannels();
    const int frequency = (*first)->GetFrequency();
    std::string buffer;
    for (const auto& clip : clips)
        if (clip) buffer += AudioClipExtension::GetData(clip);
    // Four bytes make one sample, and dividing by the channel count gives frames: 48 bytes of
    // stereo are 12 samples, so 6 frames.
    auto combined = Engine::AudioClip::Create("Combine", static_cast<int64_t>(buffer.size() / 4) / channels,
                                              channels, frequency);
    AudioClipExtension::SetData(combined, buffer);
    return combined;
}

}  // namespace TesselFramework
