/*
 * Keeps template-object pools by name and forwards requests to them, reporting failures on the
 * console. Each pool made here parks its copies under one shared root object, which is created
 * when the first pool needs it. Get and Release both go through GetPool, so an unknown name ends
 * in a message and not an exception.
 */
#include "framework/services/ObjectPoolManager.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace TesselFramework {

Engine::SceneObject* ObjectPoolManager::PoolRootObject() {
    // Tested on each call, so a root is made again if the reference has become null.
    if (!m_PoolRootObject) {
        Engine::SceneObject* root = GetEngine().CreateSceneObject("ObjectPool", GetSceneObject());
        root->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        root->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        m_PoolRootObject = root;
    }
    return m_PoolRootObject.Get();
}

std::shared_ptr<TemplateObjectPool> ObjectPoolManager::CreatePool(const std::string& poolName, int initSize,
                                                                  int maxSize,
                                                                  Engine::SceneObject* templateObject) {
    auto pool =
        std::make_shared<TemplateObjectPool>(poolName, templateObject, initSize, maxSize, PoolRootObject());
    // Replacing an entry drops only the map's share: code still holding the old pool can go on
    // using it.
    m_TemplateObjectPools[poolName] = pool;
    return pool;
}

std::shared_ptr<TemplateObjectPool> ObjectPoolManager::GetPool(const std::string& poolName) const {
    // Uses find because operator[] would insert an empty entry for an unknown name.
    auto it = m_TemplateObjectPools.find(poolName);
    return it == m_TemplateObjectPools.end() ? nullptr : it->second;
}

Engine::SceneObject* ObjectPoolManager::Get(const std::string& poolName) {
    auto pool = GetPool(poolName);
    if (!pool) {
        Engine::Console::Instance().Error("Invalid pool name specified: " + poolName);
        return nullptr;
    }
    Engine::SceneObject* instance = pool->NextAvailableObject();
    if (!instance)
        Engine::Console::Instance().Warning(
            "No object available in pool. Consider setting fixedSize to false.: " + poolName);
    return instance;
}

void ObjectPoolManager::Release(const std::string& poolName, Engine::SceneObject* instance) {
    if (auto pool = GetPool(poolName))
        pool->ReturnObjectToPool(poolName, instance);
    else
        Engine::Console::Instance().Warning("No pool available with name: " + poolName);
}

}  // namespace TesselFramework
