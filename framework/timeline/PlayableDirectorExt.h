#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/timeline/PlayableBinding.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {
class SceneObject;
}

namespace TesselFramework {

// Binds the tracks of the director beside it to scene objects by track
// name, for timelines whose actors are made by scripts. Outputs are looked
// up by stream name in a map built once, on first use (the first output of
// a name wins). Every failure is a console message; nothing is raised
// except when the director or its timeline asset is missing.
class PlayableDirectorExt : public Engine::Component {
public:
    const char* ClassName() const override { return "PlayableDirectorExt"; }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<PlayableDirectorExt>();
    }

    // Null before the output map was built.
    Engine::PlayableDirector* GetDirector() const { return director.Get(); }

    void SetGenericBinding(const std::string& key, Engine::Object* go);
    // Also gives `go` an animator when the track names no kind of target.
    void SetGenericBindingAuto(const std::string& key, Engine::SceneObject* go);
    // Tracks with nothing bound go to the scene object named like the track.
    void AutoSetTimelineParam();
    // Tracks named playerN go to the object PlayerN, tracks named qiuyuanN to PlayerN/qiuyuan.
    void AutoSetCustomParam();

    // Builds the output map once. Raises NullObjectError when there is no
    // director beside it or it has no timeline asset (the map is then built
    // on a later call).
    void checkDict();
    // Gives `go` an animator when it has none; always true.
    bool checkToAddComponent(Engine::SceneObject* go, const Engine::PlayableBinding& bind);

    Engine::Ref<Engine::PlayableDirector> director;
    // By stream name, in the timeline's output order.
    std::optional<std::vector<std::pair<std::string, Engine::PlayableBinding>>> bindingDict;

private:
    const Engine::PlayableBinding* Find(const std::string& key) const;
    // The output named `key` after the checks every binding makes (logged
    // when they fail): null when `go` is none or there is no such output.
    const Engine::PlayableBinding* FindForBinding(const std::string& key, const Engine::Object* go);
    void Bind(const Engine::PlayableBinding& output, Engine::Object* go);
};

}  // namespace TesselFramework
