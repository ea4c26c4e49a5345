#pragma once
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace TesselFramework {

// What scripts are given for an engine scene: scenes are owned by the
// engine and replaced on every switch, so scripts get a copy of its name
// rather than a handle that could outlive it.
struct SceneInfo {
    std::string name;

    static std::shared_ptr<SceneInfo> Of(const Engine::Scene& scene) {
        return std::make_shared<SceneInfo>(SceneInfo{scene.GetName()});
    }
};

}  // namespace TesselFramework
