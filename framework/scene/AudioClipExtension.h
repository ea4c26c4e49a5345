#pragma once
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"

namespace TesselFramework {

// A clip's samples as bytes: 32-bit floats, little-endian, interleaved by
// channel. Byte strings are what scripts can hold and join.
class AudioClipExtension {
public:
    // Raises NullObjectError for a missing clip.
    static std::string GetData(const std::shared_ptr<Engine::AudioClip>& clip);
    // Writes bytes / 4 samples from the clip's start; what does not fit is
    // dropped, a trailing partial sample is ignored. Raises NullObjectError
    // for a missing clip.
    static void SetData(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& bytes);
};

}  // namespace TesselFramework
