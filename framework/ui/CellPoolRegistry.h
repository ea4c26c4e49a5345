#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/ui/CellPool.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace TesselFramework {

// The cell pools by name, on a hidden object that survives scene changes.
class CellPoolRegistry : public Engine::Component {
public:
    const char* ClassName() const override { return "CellPoolRegistry"; }

    // The running engine's registry, made on first use on an object named
    // "ResourceManager".
    static CellPoolRegistry& Instance();
    // The registry when one exists, without making one.
    static CellPoolRegistry* Existing();

    // Loads the template from the "Scene" group; a name that loads nothing
    // logs an error and makes no pool.
    void InitPool(const std::string& poolName, int size, PoolInflationType type);
    // With no such pool and autoCreate >= 1, one is made holding autoCreate copies.
    Engine::SceneObject* GetObjectFromPool(const std::string& poolName, bool autoActive, int autoCreate);
    // Objects without a PoolObject, or of an unknown pool, are left alone.
    void ReturnObjectToPool(Engine::SceneObject* object);
    void ReturnObjectToPool(Engine::Transform* transform);
    void ClearPoolByName(const std::string& poolName);

    CellPool* GetPool(const std::string& poolName) const;

private:
    std::map<std::string, std::unique_ptr<CellPool>> poolDict;
};

}  // namespace TesselFramework
