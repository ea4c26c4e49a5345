/*
 * Sizes a recycled list's content from the rows that are live at the moment. InitVariousTableView
 * stores the inputs and starts the base class's list; UpdateViewList changes the entry count,
 * reloads the rows and then measures them. SetUpdateContentSize adds up what MeasureLine reports,
 * while the scroll index still counts in steps of the template cell.
 */
#include "framework/ui/VariousTableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/VariousTableViewItem.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> VariousTableView::Clone() const {
    auto copy = std::make_unique<VariousTableView>();
    CopySettingsTo(*copy);
    return copy;
}

std::unique_ptr<TableViewItem> VariousTableView::NewItem() const {
    return std::make_unique<VariousTableViewItem>();
}

void VariousTableView::InitVariousTableView(Engine::SceneObject* rowTemplate, int count,
                                            TesselLua::ScriptFunction function) {
    updateFunc = std::move(function);
    itemTemplate = rowTemplate;
    // The list is started only when the check finds nothing missing.
    if (!CheckArgeIsNull()) InitList(count);
}

int VariousTableView::GetCurScrollPerLineIndex() const {
    const glm::vec2 at = content ? content->GetAnchoredPosition() : glm::vec2(0.0f);
    float offset = 0.0f;
    float step = 0.0f;
    if (arrangement == Arrangement::Vertical) {
        offset = std::abs(at.y);
        step = cellHeight + cellHeightSpace;
    } else if (arrangement == Arrangement::Horizontal) {
        offset = std::abs(at.x);
        step = cellWidth + cellWidthSpace;
    }
    return step > 0.0f ? static_cast<int>(std::floor(offset / step)) : 0;
}

float VariousTableView::MeasureLine(int line) const {
    const bool vertical = arrangement == Arrangement::Vertical;
    // Below any real size, so a live row of length 0 still counts as measured and does not fall
    // back to the template.
    float length = -1.0f;
    for (const Engine::Ref<TableViewItem>& row : listItem) {
        if (!row || row->Index < 0 || row->Index / PerLine() != line) continue;
        const auto* rect = row->GetSceneObject()->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 size = rect->GetSize();
        length = std::max(length, vertical ? size.y : size.x);
    }
    if (length >= 0.0f) return length;
    return vertical ? cellHeight : cellWidth;
}

void VariousTableView::SetUpdateContentSize() {
    if (arrangement != Arrangement::Vertical && arrangement != Arrangement::Horizontal) return;
    const int lines =
        static_cast<int>(std::ceil(static_cast<float>(dataCount) / static_cast<float>(PerLine())));
    // Ten entries at three per line make 4 lines; one extra line gives 5 lengths and 4 gaps. Lines
    // past the data have no live row and take the template's size.
    const int n = lines + extraViewCount;
    float length = 0.0f;
    for (int k = 0; k < n; ++k) length += MeasureLine(k);
    const float gap = arrangement == Arrangement::Vertical ? cellHeightSpace : cellWidthSpace;
    SetContentLength(length + gap * static_cast<float>(n - 1));
}

void VariousTableView::UpdateViewList(int count) {
    // Read before SetDataCount replaces it, as the difference is needed below.
    const int old = dataCount;
    // Tracking stays off while rows, position and content length change, and resumes after the
    // last step.
    StopScrollTracking();
    if (CheckArgeIsNull()) return;
    if (count != old) {
        const int rows = static_cast<int>(listItem.size());
        SetDataCount(count);
        if (count < rows) DestroyLastRows(old - count);
        StartFill(0);
    }
    scrollRect->SetNormalizedPosition({1.0f, 1.0f});
    ReloadData();
    // Comes after the reload because the lengths depend on which entries the live rows show.
    SetUpdateContentSize();
    StartScrollTracking();
}

}  // namespace TesselFramework
