#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/TesselManager.h"
#include "framework/services/ObjectPool.h"
#include "framework/services/TemplateObjectPool.h"

namespace TesselFramework {

// Named pools of template-object copies and per-type pools of plain
// objects. Main thread only.
class ObjectPoolManager : public TesselManager {
public:
    const char* ClassName() const override { return "ObjectPoolManager"; }

    // A pool of `initSize` copies of `templateObject` under the pool root,
    // replacing any pool of that name.
    std::shared_ptr<TemplateObjectPool> CreatePool(const std::string& poolName, int initSize, int maxSize,
                                                   Engine::SceneObject* templateObject);
    std::shared_ptr<TemplateObjectPool> GetPool(const std::string& poolName) const;
    // A copy from the named pool, or null with a console message.
    Engine::SceneObject* Get(const std::string& poolName);
    void Release(const std::string& poolName, Engine::SceneObject* instance);

    // A plain pool for T, replacing any pool for T.
    template <class T>
    std::shared_ptr<ObjectPool<T>> CreatePool(typename ObjectPool<T>::Action actionOnGet,
                                              typename ObjectPool<T>::Action actionOnRelease) {
        auto pool = std::make_shared<ObjectPool<T>>(std::move(actionOnGet), std::move(actionOnRelease));
        m_ObjectPools[std::type_index(typeid(T))] = pool;
        return pool;
    }
    template <class T>
    std::shared_ptr<ObjectPool<T>> GetPool() const {
        auto it = m_ObjectPools.find(std::type_index(typeid(T)));
        return it == m_ObjectPools.end() ? nullptr : std::static_pointer_cast<ObjectPool<T>>(it->second);
    }
    // An element of T's pool, or T's default value when there is no pool.
    template <class T>
    T Get() {
        auto pool = GetPool<T>();
        return pool ? pool->Get() : T{};
    }
    // Nothing happens when there is no pool for T.
    template <class T>
    void Release(T obj) {
        if (auto pool = GetPool<T>()) pool->Release(std::move(obj));
    }

private:
    // Created on first use under the manager's object.
    Engine::SceneObject* PoolRootObject();

    Engine::Ref<Engine::SceneObject> m_PoolRootObject;
    // Keyed by type rather than by short class name, so that same-named
    // classes of different namespaces get pools of their own.
    std::map<std::type_index, std::shared_ptr<void>> m_ObjectPools;
    std::map<std::string, std::shared_ptr<TemplateObjectPool>> m_TemplateObjectPools;
};

}  // namespace TesselFramework
