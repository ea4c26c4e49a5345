#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class SceneObject;
class TemplateObject;
}  // namespace Engine

namespace TesselFramework {

class PoolObject;

enum class PoolInflationType { INCREMENT = 0, DOUBLE = 1 };

// Inactive copies of one template waiting under a root object. The last
// copy never leaves the stack: it is the source of further copies.
class CellPool {
public:
    // Without a template the pool stays empty and has no root.
    CellPool(std::string name, const std::shared_ptr<Engine::TemplateObject>& poolTemplate,
             Engine::SceneObject* parent, int initialCount, PoolInflationType type);

    // An object out of the pool (null when the pool has nothing to copy).
    Engine::SceneObject* NextAvailableObject(bool autoActive);
    void ReturnObjectToPool(PoolObject& poolObject);
    // Destroys the root with every waiting object (at the end of the frame).
    void ClearPooledObjects();

    const std::string& GetPoolName() const { return poolName; }
    Engine::SceneObject* GetRoot() const { return rootObj.Get(); }
    int GetObjectsInUse() const { return objectsInUse; }
    int GetAvailableCount() const { return static_cast<int>(availableObjStack.size()); }

private:
    void AddObjectToPool(PoolObject& poolObject);
    void PopulatePool(int count);

    std::vector<Engine::Ref<PoolObject>> availableObjStack;
    Engine::Ref<Engine::SceneObject> rootObj;
    PoolInflationType inflationType;
    std::string poolName;
    int objectsInUse = 0;
};

}  // namespace TesselFramework
