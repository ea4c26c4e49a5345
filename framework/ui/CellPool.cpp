/*
 * Keeps spare copies of one template object on a stack, so callers reuse objects instead of
 * building new ones. The constructor puts the first instance on the stack and clones the rest from
 * whatever lies on top, so growth depends on at least one live entry staying there. Taking an
 * object pops the stack, growing it first when it runs low; returning one pushes it back. The
 * isPooled flag and objectsInUse change together on both paths.
 */
#include "framework/ui/CellPool.h"

#include <algorithm>

#include "engine/assets/TemplateObject.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PoolObject.h"

namespace TesselFramework {

// The template itself is instantiated once; initialCount further copies come from that instance.
// An initialCount of 5 therefore leaves six objects waiting, and 0 or less still leaves two.
CellPool::CellPool(std::string name, const std::shared_ptr<Engine::TemplateObject>& poolTemplate,
                   Engine::SceneObject* parent, int initialCount, PoolInflationType type)
    : inflationType(type), poolName(std::move(name)) {
    if (!poolTemplate || !parent) return;
    Engine::Engine& engine = parent->GetEngine();
    rootObj = engine.CreateSceneObject(poolName + "Pool", parent);
    Engine::SceneObject* first = poolTemplate->Instantiate(engine, rootObj.Get());
    auto* poolObject = first->GetOrAddComponent<PoolObject>();
    poolObject->poolName = poolName;
    AddObjectToPool(*poolObject);
    PopulatePool(std::max(initialCount, 1));
}

void CellPool::AddObjectToPool(PoolObject& poolObject) {
    Engine::SceneObject* object = poolObject.GetSceneObject();
    // Switched off before it moves under the root, and pushed on top, so the object returned last
    // is handed out first.
    object->SetActive(false);
    object->SetName(poolName);
    availableObjStack.emplace_back(&poolObject);
    poolObject.isPooled = true;
    object->SetParent(rootObj.Get());
}

// Copies of the object on top of the stack.
void CellPool::PopulatePool(int count) {
    for (int i = 0; i < count; ++i) {
        // Copies whose source was destroyed from outside are dropped.
        while (!availableObjStack.empty() && !availableObjStack.back()) availableObjStack.pop_back();
        if (availableObjStack.empty()) return;
        Engine::SceneObject* copy =
            Engine::ObjectCloner::Instantiate(*availableObjStack.back()->GetSceneObject(), rootObj.Get());
        AddObjectToPool(*copy->GetComponent<PoolObject>());
    }
}

Engine::SceneObject* CellPool::NextAvailableObject(bool autoActive) {
    if (availableObjStack.size() <= 1) {
        const int available = static_cast<int>(availableObjStack.size());
        // Grows while one object is still left to copy. With 1 waiting and 5 in use, INCREMENT
        // adds 1, while the other type adds 6, giving 7 waiting before one is taken.
        PopulatePool(inflationType == PoolInflationType::INCREMENT ? 1 : available + objectsInUse);
    }
    while (!availableObjStack.empty()) {
        PoolObject* poolObject = availableObjStack.back().Get();
        availableObjStack.pop_back();
        if (!poolObject) continue;
        ++objectsInUse;
        poolObject->isPooled = false;
        if (autoActive) poolObject->GetSceneObject()->SetActive(true);
        // Still a child of the pool's root here: unless the caller gives it another parent, it is
        // destroyed along with the root when the pool is cleared.
        return poolObject->GetSceneObject();
    }
    return nullptr;
}

void CellPool::ReturnObjectToPool(PoolObject& poolObject) {
    if (poolObject.poolName != poolName) {
        Engine::Console::Instance().Error("Trying to add object to incorrect pool " + poolObject.poolName +
                                          " " + poolName);
        return;
    }
    // A second return of the same object is not a second object going back.
    if (poolObject.isPooled) return;
    --objectsInUse;
    AddObjectToPool(poolObject);
}

void CellPool::ClearPooledObjects() {
    if (Engine::SceneObject* root = rootObj.Get()) root->GetEngine().Destroy(root);
    rootObj.Reset();
    availableObjStack.clear();
}

}  // namespace TesselFramework
