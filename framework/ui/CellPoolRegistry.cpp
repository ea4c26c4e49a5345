/*
 * Finds or creates pools by name for the running engine and routes objects back to the pool they
 * came from. A returned object is matched through the poolName in its PoolObject, so callers need
 * not remember its origin. Pool roots are created under the registry's own scene object and so
 * share its lifetime.
 */
#include "framework/ui/CellPoolRegistry.h"

#include "engine/assets/TemplateObject.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/resources/ResourceManager.h"
#include "framework/ui/PoolObject.h"

namespace TesselFramework {

namespace {
// The reference dies with its engine, so a new engine gets a new registry.
Engine::Ref<CellPoolRegistry> instance;
}  // namespace

// A registry already marked for destruction counts as absent, so Instance() makes a new one
// instead of handing out one about to vanish.
CellPoolRegistry* CellPoolRegistry::Existing() {
    CellPoolRegistry* live = instance.Get();
    return live && !live->IsDestroyPending() ? live : nullptr;
}

CellPoolRegistry& CellPoolRegistry::Instance() {
    if (CellPoolRegistry* live = Existing()) return *live;
    Engine::Engine& engine = Engine::Engine::Current();
    Engine::SceneObject* holder = engine.CreateSceneObject("ResourceManager");
    engine.DontDestroyOnLoad(holder);
    CellPoolRegistry* registry = holder->AddComponent<CellPoolRegistry>();
    instance = registry;
    return *registry;
}

// The first call for a name decides: once the pool exists, a later call with another size or type
// changes nothing.
void CellPoolRegistry::InitPool(const std::string& poolName, int size, PoolInflationType type) {
    if (poolDict.contains(poolName)) return;
    auto* resources = TesselAppFacade::Instance().GetManager<ResourceManager>(ManagerName::Resource);
    std::shared_ptr<Engine::TemplateObject> poolTemplate =
        resources ? resources->LoadTemplate("Scene", poolName) : nullptr;
    if (!poolTemplate) {
        Engine::Console::Instance().Error("Invalid template name for pooling: " + poolName);
        return;
    }
    poolDict[poolName] = std::make_unique<CellPool>(poolName, poolTemplate, GetSceneObject(), size, type);
}

// Null when the pool is missing and could not be made, or when it has nothing left to copy. An
// autoCreate of 0 only looks up existing pools.
Engine::SceneObject* CellPoolRegistry::GetObjectFromPool(const std::string& poolName, bool autoActive,
                                                         int autoCreate) {
    if (!poolDict.contains(poolName) && autoCreate >= 1)
        InitPool(poolName, autoCreate, PoolInflationType::INCREMENT);
    CellPool* pool = GetPool(poolName);
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void CellPoolRegistry::ReturnObjectToPool(Engine::SceneObject* object) {
    if (!object) return;
    PoolObject* poolObject = object->GetComponent<PoolObject>();
    if (!poolObject) return;
    // Objects still out when their pool was cleared find no pool here and stay as they are;
    // disposing of them is up to the caller.
    if (CellPool* pool = GetPool(poolObject->poolName)) pool->ReturnObjectToPool(*poolObject);
}

void CellPoolRegistry::ReturnObjectToPool(Engine::Transform* transform) {
    if (transform) ReturnObjectToPool(transform->GetSceneObject());
}

// The pool must destroy its waiting objects before the entry is erased, since erasing deletes the
// CellPool that holds the reference to their root.
void CellPoolRegistry::ClearPoolByName(const std::string& poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) return;
    it->second->ClearPooledObjects();
    poolDict.erase(it);
}

CellPool* CellPoolRegistry::GetPool(const std::string& poolName) const {
    auto it = poolDict.find(poolName);
    return it == poolDict.end() ? nullptr : it->second.get();
}

}  // namespace TesselFramework
