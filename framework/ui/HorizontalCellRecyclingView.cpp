/*
 * Clones the left-to-right recycling view by passing the shared settings to a new instance.
 */
#include "framework/ui/HorizontalCellRecyclingView.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> HorizontalCellRecyclingView::Clone() const {
    auto copy = std::make_unique<HorizontalCellRecyclingView>();
    CopyViewSettingsTo(*copy);
    return copy;
}

}  // namespace TesselFramework
