/*
 * Duplicates the view by copying its settings into a new one; direction comes from the class's
 * overrides.
 */
#include "framework/ui/VerticalCellRecyclingView.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> VerticalCellRecyclingView::Clone() const {
    auto copy = std::make_unique<VerticalCellRecyclingView>();
    CopyViewSettingsTo(*copy);
    return copy;
}

}  // namespace TesselFramework
