#pragma once
#include <string>
#include <vector>

namespace Engine {

// A call an animation clip makes when its playback passes `time` (seconds
// into the clip): `functionName` is sent as a message to the animated
// object's components with `stringParameter` as the text.
struct AnimationClipEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
};

// A named stretch of animation of `length` seconds, looping or played once,
// with its events.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool isLooping = false;
    std::vector<AnimationClipEvent> events;
};

}  // namespace Engine
