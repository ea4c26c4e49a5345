#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/SceneAsset.h"

namespace Engine {

// A scene being loaded to replace the loaded scenes (SceneLoader). Its
// file is read in the background; the switch itself happens in the scene
// loader's per-frame pass, and the operation is done from then on.
class SceneLoadOperation : public AsyncOperation {
public:
    float GetProgress() const override;
    // True once done when the scene was built; false for a file that failed to load.
    bool Succeeded() const { return m_succeeded; }

protected:
    bool Poll() override { return m_activated; }

private:
    friend class SceneLoader;
    SceneLoadOperation(std::string name, std::shared_ptr<AssetBundleRequest> request,
                       std::shared_ptr<SceneAsset> scene)
        : m_name(std::move(name)), m_request(std::move(request)), m_scene(std::move(scene)) {}

    std::string m_name;
    std::shared_ptr<AssetBundleRequest> m_request;  // the background read, for a scene in a bundle
    std::shared_ptr<SceneAsset> m_scene;            // the scene, once read
    bool m_activated = false;
    bool m_succeeded = false;
};

}  // namespace Engine
