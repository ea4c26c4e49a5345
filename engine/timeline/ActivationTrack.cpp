/*
 * Switches a track's bound scene object on and off from clip callbacks. A clip made here carries
 * an asset that creates the behaviour, and the behaviour reads its target from the Playable it is
 * handed, so it holds no state.
 */
#include "engine/timeline/ActivationTrack.h"

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

class ActivationBehaviour : public PlayableBehaviour {
public:
    void OnBehaviourPlay(Playable& playable, const FrameData&) override { Show(playable, true); }
    void OnBehaviourPause(Playable& playable, const FrameData&) override { Show(playable, false); }

private:
    static void Show(const Playable& playable, bool active) {
        // An unbound track or a binding of another type gives null here and is skipped.
        if (auto* object = dynamic_cast<SceneObject*>(playable.binding)) object->SetActive(active);
    }
};

class ActivationPlayableAsset : public PlayableAsset {
public:
    ActivationPlayableAsset() : PlayableAsset("Active") {}
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&, SceneObject*) override {
        return std::make_shared<ActivationBehaviour>();
    }
};

}  // namespace

std::shared_ptr<TimelineClip> ActivationTrack::CreateActivationClip(double start, double duration) {
    return CreateClip(std::make_shared<ActivationPlayableAsset>(), start, duration);
}

}  // namespace Engine
