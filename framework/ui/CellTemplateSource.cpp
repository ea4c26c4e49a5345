/*
 * Supplies cells for a view from a named pool, which is created only on the first request.
 * poolSize therefore has to be set before GetObject is first called.
 */
#include "framework/ui/CellTemplateSource.h"

#include "engine/core/SceneObject.h"
#include "framework/ui/CellPoolRegistry.h"

namespace TesselFramework {

void CellTemplateSource::SetTemplateName(const std::string& name) {
    templateName = name;
    templateNameList.push_back(name);
}

Engine::SceneObject* CellTemplateSource::GetObject() {
    CellPoolRegistry& registry = CellPoolRegistry::Instance();
    if (!inited) {
        registry.InitPool(templateName, poolSize, PoolInflationType::DOUBLE);
        // Set even if the template failed to load, so later calls return null without loading it
        // again.
        inited = true;
    }
    return registry.GetObjectFromPool(templateName, true, 0);
}

void CellTemplateSource::ReturnObject(Engine::SceneObject* cell) {
    if (!cell) return;
    // Sent before pooling, because the pool deactivates the cell.
    cell->SendMessage("ScrollCellReturn");
    CellPoolRegistry::Instance().ReturnObjectToPool(cell);
}

void CellTemplateSource::ClearPool() {
    // Lets the next GetObject create the pool again.
    inited = false;
    // Nothing to clear once the registry has gone (engine shutdown).
    CellPoolRegistry* registry = CellPoolRegistry::Existing();
    if (!registry) return;
    for (const std::string& name : templateNameList) registry->ClearPoolByName(name);
}

}  // namespace TesselFramework
