#pragma once

namespace Engine {

class Object;
class PlayableDirector;

// What a clip's behaviour is told about the frame being played.
struct FrameData {
    double deltaTime = 0.0;  // the director's time step of this evaluation
    float weight = 1.0f;
};

// A playing clip as its behaviour sees it: local time, length, the director
// and the object the clip's track is bound to (null when unbound).
struct Playable {
    double time = 0.0;
    double duration = 0.0;
    PlayableDirector* director = nullptr;
    Object* binding = nullptr;
};

}  // namespace Engine
