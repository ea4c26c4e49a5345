/*
 * Fills a stack with inactive clones of a template up front, then lends them out and takes them
 * back. Lending pops and activates a copy; returning deactivates it, pushes it and puts it back
 * under the root. The last copy returned is therefore the first one reused.
 */
#include "framework/services/TemplateObjectPool.h"

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/ObjectCloner.h"
#include "framework/core/StringFormat.h"

namespace TesselFramework {

TemplateObjectPool::TemplateObjectPool(std::string poolName, Engine::SceneObject* poolObjectTemplate,
                                       int initSize, int maxSize, Engine::SceneObject* poolRoot)
    : maxSize(maxSize),
      poolSize(initSize),
      poolName(std::move(poolName)),
      poolRoot(poolRoot),
      poolObjectTemplate(poolObjectTemplate) {
    // Must precede the loop, which dereferences the template. An initSize of 0 or less gives an
    // empty pool.
    if (!poolObjectTemplate) throw Engine::NullObjectError("TemplateObjectPool: the template object is null");
    for (int i = 0; i < poolSize; ++i)
        AddObjectToPool(Engine::ObjectCloner::Instantiate(*poolObjectTemplate, poolRoot));
}

void TemplateObjectPool::AddObjectToPool(Engine::SceneObject* po) {
    po->SetActive(false);
    availableObjStack.emplace_back(po);
    po->SetParent(poolRoot.Get());
}

Engine::SceneObject* TemplateObjectPool::NextAvailableObject() {
    // Copies destroyed while in the pool are gone for good.
    while (!availableObjStack.empty()) {
        // With A below a destroyed B on the stack, B is popped and skipped and A is returned.
        // Until then AvailableCount still includes B.
        Engine::SceneObject* po = availableObjStack.back().Get();
        availableObjStack.pop_back();
        if (!po) continue;
        // The parent is left alone, so a lent copy stays under the root unless the caller moves
        // it.
        po->SetActive(true);
        return po;
    }
    Engine::Console::Instance().Warning("No object available & cannot grow pool: " + poolName);
    return nullptr;
}

void TemplateObjectPool::ReturnObjectToPool(const std::string& pool, Engine::SceneObject* po) {
    if (!po) throw Engine::NullObjectError("ReturnObjectToPool: the object is null");
    if (poolName == pool)
        AddObjectToPool(po);
    else
        Engine::Console::Instance().Error(
            StringFormat::Format("Trying to add object to incorrect pool {0} ", poolName));
}

}  // namespace TesselFramework
