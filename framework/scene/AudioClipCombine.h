#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"

namespace TesselFramework {

// Joins clips end to end into one clip named "Combine".
class AudioClipCombine {
public:
    // Null for no clips (or only missing ones). Channel count and frequency
    // are the first present clip's; the others' samples are appended as
    // they are, so clips of another format play at the wrong pitch or
    // with their channels mixed up, and a tail that does not fill a whole
    // sample frame is dropped.
    static std::shared_ptr<Engine::AudioClip> Combine(
        const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);
};

}  // namespace TesselFramework
