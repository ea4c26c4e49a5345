#pragma once
#include "engine/timeline/Playable.h"

namespace Engine {

// What a clip does while a director plays it. The director calls
// OnGraphStart/OnGraphStop when playback starts and stops; OnBehaviourPlay
// when its time enters the clip (or playback resumes inside it);
// OnBehaviourPause whenever a playing clip stops being played for any
// reason (time left it, pause, stop, the director went); PrepareFrame then
// ProcessFrame every evaluation while the clip plays. Errors propagate.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable& /*playable*/) {}
    virtual void OnGraphStop(Playable& /*playable*/) {}
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void PrepareFrame(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/, Object* /*playerData*/) {}
};

}  // namespace Engine
