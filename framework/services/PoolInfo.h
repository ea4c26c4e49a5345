#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

// A description of a template-object pool, for game code that keeps its pool
// settings as data.
struct PoolInfo {
    std::string poolName;
    Engine::Ref<Engine::SceneObject> templateObject;  // "template" is taken by the language
    int poolSize = 0;
    bool fixedSize = false;
};

}  // namespace TesselFramework
