#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace Engine {

class PlayableDirector;
class SceneObject;

// The authored asset of a clip: it makes a fresh behaviour each time a
// director starts playing, so clip state never leaks between playbacks.
class PlayableAsset : public Object {
public:
    using Object::Object;
    virtual std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director,
                                                              SceneObject* owner) = 0;
};

}  // namespace Engine
