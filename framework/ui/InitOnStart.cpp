/*
 * Passes its configured item count to the CellRecyclingView on the same object at scene start,
 * then fills it from the first index.
 */
#include "framework/ui/InitOnStart.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/CellRecyclingView.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> InitOnStart::Clone() const {
    auto copy = std::make_unique<InitOnStart>();
    copy->totalCount = totalCount;
    return copy;
}

void InitOnStart::ReadFields(const Engine::ComponentFields& fields) {
    totalCount = fields.Get("totalCount", totalCount);
}

void InitOnStart::Start() {
    CellRecyclingView* view = GetSceneObject()->GetComponent<CellRecyclingView>();
    if (!view) {
        Engine::Console::Instance().Warning("InitOnStart: no CellRecyclingView on " +
                                            GetSceneObject()->GetName());
        return;
    }
    // Set ahead of the refill, so RefillCells runs with the new count already in place.
    view->totalCount = totalCount;
    view->RefillCells(0);
}

}  // namespace TesselFramework
