/*
 * Works out, for a list of equal cells, which line is at the start of the view, how long the
 * content must be and how a new data count is applied. The base class creates, recycles and places
 * the rows and asks these methods for the line and the length. InitTableView supplies the
 * template, script function and measurements that later updates rely on.
 */
#include "framework/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/TableViewItem.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> TableView::Clone() const {
    auto copy = std::make_unique<TableView>();
    CopySettingsTo(*copy);
    copy->viewMaxCount = viewMaxCount;
    return copy;
}

void TableView::ReadFields(const Engine::ComponentFields& fields) {
    ReadSettings(fields);
    viewMaxCount = fields.Get("viewMaxCount", viewMaxCount);
}

void TableView::Awake() {
    if (const auto* own = GetSceneObject()->GetComponent<Engine::RectTransform>())
        scrollRectSize = own->GetSize();
    TableViewBase::Awake();
}

std::unique_ptr<TableViewItem> TableView::NewItem() const {
    return std::make_unique<TableViewItem>();
}

void TableView::InitTableView(Engine::SceneObject* rowTemplate, int count,
                              TesselLua::ScriptFunction function) {
    updateFunc = std::move(function);
    itemTemplate = rowTemplate;
    if (CheckArgeIsNull()) return;
    InitList(count);
    // A nonzero value is kept; 0 becomes the cells in one window, for instance 2 per line times 5
    // lines = 10.
    if (viewMaxCount == 0) viewMaxCount = maxPerLine * viewCount;
}

// Turns the content's offset into a line number. With cells 100 high and 10 apart, y = 250 gives
// floor(250 / 110) = 2. The clamp keeps a pull past either end from counting.
int TableView::GetCurScrollPerLineIndex() const {
    const glm::vec2 size = ContentSize();
    const glm::vec2 at = content ? content->GetAnchoredPosition() : glm::vec2(0.0f);
    float offset = 0.0f;
    float step = 0.0f;
    if (arrangement == Arrangement::Vertical) {
        offset = std::clamp(at.y, 0.0f, std::max(size.y - scrollRectSize.y, 0.0f));
        step = cellHeight + cellHeightSpace;
    } else if (arrangement == Arrangement::Horizontal) {
        offset = std::abs(std::clamp(at.x, std::min(scrollRectSize.x - size.x, 0.0f), 0.0f));
        step = cellWidth + cellWidthSpace;
    }
    // Cells without extent have no lines to count.
    return step > 0.0f ? static_cast<int>(std::floor(offset / step)) : 0;
}

void TableView::SetUpdateContentSize() {
    const float lines = std::ceil(static_cast<float>(dataCount) / static_cast<float>(PerLine()));
    // Ten items at 3 per line make 4 lines; with 1 extra, n = 5, so cells of 100 with gaps of 10
    // need 500 + 40 = 540.
    const float n = lines + static_cast<float>(extraViewCount);
    if (arrangement == Arrangement::Vertical)
        SetContentLength(cellHeight * n + cellHeightSpace * (n - 1.0f));
    else if (arrangement == Arrangement::Horizontal)
        SetContentLength(cellWidth * n + cellWidthSpace * (n - 1.0f));
    if (content) content->SetAnchoredPosition({0.0f, 0.0f});
}

void TableView::UpdateViewList(int count) {
    const int old = dataCount;
    // Off while position and size change below, so OnValueChanged cannot start a fill halfway.
    StopScrollTracking();
    if (CheckArgeIsNull()) return;
    if (count > old) {
        SetDataCount(count);
        if (old < viewMaxCount) StartFill(0);
    } else if (count < viewMaxCount) {
        const int rows = static_cast<int>(listItem.size());
        SetDataCount(count);
        if (count < rows) DestroyLastRows(old - count);
        StartFill(0);
        // The fill leaves rows that already have a wanted index alone, so the script refreshes
        // them here.
        ReloadData();
    } else {
        SetDataCount(count);
        ReloadData();
    }
    scrollRect->SetNormalizedPosition({1.0f, 1.0f});
    SetUpdateContentSize();
    StartScrollTracking();
}

}  // namespace TesselFramework
