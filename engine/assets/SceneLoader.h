#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/SceneAsset.h"
#include "engine/assets/SceneLoadOperation.h"
#include "engine/core/Component.h"

namespace Engine {

class Engine;

// Loads scene files in the background and switches to them: the loaded
// scenes are replaced by the new one and objects kept across loads stay.
// It lives on a persistent object made on first use; switches happen in its
// per-frame pass, in the order they were asked for, never in the middle of
// another component's callback or routine.
class SceneLoader : public Component {
public:
    static SceneLoader& Of(Engine& engine);

    const char* ClassName() const override { return "SceneLoader"; }

    // Loads the scene named `name`, searched in the loaded bundles (newest
    // first) and then in the built-in resources: the scene's name, its key,
    // or the end of its key ("login", "scenes/login.scene"). Null, with a
    // console warning, when no scene has that name.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Switches to a scene asset already loaded; raises NullObjectError for null.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::shared_ptr<SceneAsset> scene);

    void Update() override;

private:
    void Activate(SceneLoadOperation& operation);

    std::deque<std::shared_ptr<SceneLoadOperation>> m_pending;
};

}  // namespace Engine
