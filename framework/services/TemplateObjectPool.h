#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

// A fixed set of inactive copies of a template object, kept under a root
// object. Main thread only.
class TemplateObjectPool {
public:
    // Makes `initSize` copies of `poolObjectTemplate` under `poolRoot`.
    TemplateObjectPool(std::string poolName, Engine::SceneObject* poolObjectTemplate, int initSize,
                       int maxSize, Engine::SceneObject* poolRoot);

    // The next inactive copy, activated; null with a warning when none is left.
    Engine::SceneObject* NextAvailableObject();
    // Takes `po` back when `pool` is this pool's name; otherwise writes an
    // error and leaves it where it is.
    void ReturnObjectToPool(const std::string& pool, Engine::SceneObject* po);

    const std::string& PoolName() const { return poolName; }
    int AvailableCount() const { return static_cast<int>(availableObjStack.size()); }

private:
    void AddObjectToPool(Engine::SceneObject* po);

    int maxSize;  // kept, not enforced: the pool never grows
    int poolSize;
    std::string poolName;
    Engine::Ref<Engine::SceneObject> poolRoot;
    Engine::Ref<Engine::SceneObject> poolObjectTemplate;
    std::vector<Engine::Ref<Engine::SceneObject>> availableObjStack;
};

}  // namespace TesselFramework
