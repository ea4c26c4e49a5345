/*
 * Fills a list cell for an index, through a script function or by messaging the cell's components.
 */
#include "framework/ui/CellDataSource.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace TesselFramework {

void CellIndexSource::ProvideData(Engine::RectTransform& cell, int index) {
    if (!luaFunc.IsNull()) luaFunc.Call(&cell, index);
}

void CellArraySource::ProvideData(Engine::RectTransform& cell, int index) {
    // With 3 entries the valid indices are 0 to 2; both -1 and 3 end here and leave the cell
    // unchanged.
    if (index < 0 || static_cast<size_t>(index) >= objectsToFill.size()) {
        Engine::Console::Instance().Warning("CellArraySource: no entry for index " + std::to_string(index));
        return;
    }
    cell.GetSceneObject()->SendMessage("ScrollCellContent", objectsToFill[static_cast<size_t>(index)]);
}

}  // namespace TesselFramework
