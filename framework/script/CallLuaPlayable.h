#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace TesselFramework {

// A timeline clip that calls a script function when it starts playing
// (with true, then each of `args`) and when it stops being played (with
// false and the same args); the calls strictly alternate. The function is
// looked up by global name or dotted path in the script VM at each call; a
// missing one is reported on the console and nothing is called. Errors
// raised by the function propagate.
class CallLuaPlayable : public Engine::PlayableBehaviour {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData& info) override;

    std::string method;
    std::vector<std::string> args;
    bool m_playing = false;

private:
    void CallScript(bool playing) const;
};

// The clip asset: its method and args go to each behaviour it makes.
class CallLuaPlayableAsset : public Engine::PlayableAsset {
public:
    CallLuaPlayableAsset() : PlayableAsset("CallLuaPlayableAsset") {}
    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& director,
                                                              Engine::SceneObject* owner) override;

    std::string method = "PlayableFunctions.PlayDialogue";
    std::vector<std::string> args;
};

}  // namespace TesselFramework
