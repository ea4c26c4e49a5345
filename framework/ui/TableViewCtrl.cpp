/*
 * Shows a long list with a small ring of reused cell objects. ReloadData measures the template and
 * the view, sizes the content, builds the ring and then fills it through UpdateTableView. After
 * that, LateUpdate calls UpdateTableView again whenever the content's position differs from the
 * last one it saw. ScrollToIndex only moves the content, so the cells follow through that same
 * check. Data index i sits in slot i % numOfCellsShowInView, and createdItemIndexList remembers
 * what each cell shows, so the script callback runs only on a change.
 */
#include "framework/ui/TableViewCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace TesselFramework {

// The ring, the cell count and the script callback stay behind. The copy starts with haveLoadData
// false, so its LateUpdate does nothing until its own ReloadData succeeds.
std::unique_ptr<Engine::Component> TableViewCtrl::Clone() const {
    auto copy = std::make_unique<TableViewCtrl>();
    // Object references go through m_copies rather than plain assignment, and Awake resolves them.
    copy->m_copies.Add(*this, content, copy->content);
    copy->m_copies.Add(*this, cell, copy->cell);
    copy->Herizontal = Herizontal;
    copy->cellSize = cellSize;
    return copy;
}

void TableViewCtrl::Awake() {
    m_copies.Resolve(*this);
}

void TableViewCtrl::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::SceneObject>("content",
                                             [this](Engine::SceneObject* target) { content = target; });
    fields.GetReference<Engine::SceneObject>("cell", [this](Engine::SceneObject* target) { cell = target; });
    Herizontal = fields.Get("Herizontal", Herizontal);
    cellSize = fields.GetVector2("cellSize", cellSize);
}

namespace {

glm::vec2 RectSizeOf(const Engine::SceneObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    return rect ? rect->GetSize() : glm::vec2(0.0f);
}

}  // namespace

// Overwrites the direction and content that ReadFields may have set. Without a ScrollRect the list
// is vertical, and a ScrollRect with `horizontal` on makes it a row. Storing the position here
// lets LateUpdate react only to later moves.
void TableViewCtrl::Init() {
    const auto* scroll = GetSceneObject()->GetComponent<Engine::ScrollRect>();
    Herizontal = scroll && scroll->horizontal;
    content = GetSceneObject()->FindChild("Viewport/Content");
    if (content) contentPrePos = content->GetTransform()->GetLocalPosition();
}

void TableViewCtrl::ReloadData() {
    Engine::SceneObject* parent = content.Get();
    Engine::SceneObject* original = cell.Get();
    if (!parent || !original) {
        Engine::Console::Instance().Error(!parent ? "content null" : "cell null");
        return;
    }
    cellSize = RectSizeOf(*original);
    if (const auto* own = GetSceneObject()->GetComponent<Engine::RectTransform>()) viewRect = own->GetRect();
    const float cellLength = CellLength();
    // Written as a negation so that a NaN length is refused as well as zero and negative ones.
    if (!(cellLength > 0.0f)) {
        // A cell without extent would need endless cells to fill the view.
        Engine::Console::Instance().Error("cell size must be positive");
        return;
    }
    const int count = std::max(cellNum, 0);
    const float viewLength = Herizontal ? viewRect.width : viewRect.height;
    // A view of 500 and cells of 120 give k = 5. With 100 items the ring gets 6 cells, the extra
    // one covering the case where both the first and last visible cells are cut off. With 5 items
    // or fewer there is one cell per item.
    const int k = static_cast<int>(std::ceil(viewLength / cellLength));
    numOfCellsShowInView = k < count ? k + 1 : count;
    if (auto* rect = parent->GetComponent<Engine::RectTransform>()) {
        // Along the scroll direction the content is as long as all the items together, for example
        // 100 × 120 = 12000; across it, it matches the view.
        const glm::vec2 size = Herizontal ? glm::vec2(cellSize.x * static_cast<float>(count), viewRect.height)
                                          : glm::vec2(viewRect.width, cellSize.y * static_cast<float>(count));
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
    }

    // References to destroyed cells are dropped before counting, so the loop below creates
    // replacements for them.
    std::erase_if(itemList, [](const Engine::Ref<Engine::SceneObject>& c) { return !c; });
    while (static_cast<int>(itemList.size()) < numOfCellsShowInView) {
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*original, parent);
        copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        copy->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        itemList.emplace_back(copy);
    }
    while (static_cast<int>(itemList.size()) > numOfCellsShowInView) {
        GetEngine().Destroy(itemList.back().Get());
        itemList.pop_back();
    }
    createdItemIndexList.clear();
    // No data index equals -1, so the update below calls the script for each placed cell, even one
    // that keeps its old index. Clearing first also removes the keys of cells just destroyed.
    for (const auto& c : itemList) createdItemIndexList[c.Get()] = -1;

    UpdateTableView();
    haveLoadData = true;
}

// Finds the range of data indices to show. With cells of 120, a ring of 6 and a scroll of 250, b
// is 3 and the range is 2 to 7; cell 2 spans 240 to 360 and so holds the view's start.
void TableViewCtrl::CalculateCellsIndexShowInView() {
    const glm::vec3 at = content ? content->GetTransform()->GetLocalPosition() : glm::vec3(0.0f);
    const float p = Herizontal ? -at.x : at.y;
    // Content at rest or pulled back past its start shows the first cells. An empty ring gives an
    // end of -1, which UpdateTableView takes as nothing to do.
    if (p <= 0.0f) {
        cellShowStartIndex = 0;
        cellShowEndIndex = numOfCellsShowInView - 1;
        return;
    }
    const int b = static_cast<int>(std::ceil(p / CellLength()));
    cellShowStartIndex = b - 1;
    cellShowEndIndex = b + numOfCellsShowInView - 2;
    // Near the end the range slides back instead of shrinking, so the whole ring stays in use:
    // with 100 items, 95 to 100 becomes 94 to 99.
    if (cellShowEndIndex >= cellNum) {
        cellShowEndIndex = cellNum - 1;
        cellShowStartIndex = cellNum - numOfCellsShowInView;
    }
}

void TableViewCtrl::UpdateTableView() {
    CalculateCellsIndexShowInView();
    // Also keeps the modulo below from dividing by zero.
    if (cellShowEndIndex < cellShowStartIndex || numOfCellsShowInView <= 0) return;
    // Rows run downwards, which is negative y; columns run to the right.
    const glm::vec3 step =
        Herizontal ? glm::vec3(cellSize.x, 0.0f, 0.0f) : glm::vec3(0.0f, -cellSize.y, 0.0f);
    // The range is as long as the ring, so each slot is used once. Going from 2 to 7 to 3 to 8
    // with six cells touches only slot 2, which changes from item 2 to item 8.
    for (int i = cellShowStartIndex; i <= cellShowEndIndex; ++i) {
        // The script may reload (and shrink the ring) from inside its callback.
        const std::size_t slot = static_cast<std::size_t>(i % numOfCellsShowInView);
        if (slot >= itemList.size()) return;
        Engine::SceneObject* cellObject = itemList[slot].Get();
        if (!cellObject) continue;
        cellObject->GetTransform()->SetLocalPosition(step * static_cast<float>(i));
        const auto mapped = createdItemIndexList.find(cellObject);
        if (mapped != createdItemIndexList.end() && mapped->second == i) continue;
        cellUpdateFunc.Call(cellObject, i);
        // Recorded after the call, so GetItemOfIndex still reports the previous index while the
        // script fills the cell.
        createdItemIndexList[cellObject] = i;
    }
}

void TableViewCtrl::LateUpdate() {
    if (!haveLoadData || !content) return;
    const glm::vec3 at = content->GetTransform()->GetLocalPosition();
    if (at == contentPrePos) return;
    contentPrePos = at;
    UpdateTableView();
}

void TableViewCtrl::ScrollToIndex(int index, float seconds, TesselLua::ScriptFunction function) {
    if (index < 0 || cellNum <= 0)
        index = 0;
    else if (index >= cellNum)
        index = cellNum - 1;
    Engine::SceneObject* moved = content.Get();
    if (!moved) {
        Engine::Console::Instance().Error("content null");
        return;
    }
    const float contentLength = Herizontal ? RectSizeOf(*moved).x : RectSizeOf(*moved).y;
    const glm::vec2 own = RectSizeOf(*GetSceneObject());
    const float viewLength = Herizontal ? own.x : own.y;
    float offset = CellLength() * static_cast<float>(index);
    // Too little content after the item to fill the view means stopping at the end. With content
    // of 12000 and a view of 500, item 98 would start at 11760, but the offset becomes 11500.
    // Content shorter than the view gives 0.
    if (viewLength > contentLength - offset) offset = std::max(0.0f, contentLength - viewLength);
    glm::vec3 target = moved->GetTransform()->GetLocalPosition();
    // Scrolling forward moves a row to negative x and a column to positive y, the same signs
    // CalculateCellsIndexShowInView reads. The other coordinates keep their values.
    if (Herizontal)
        target.x = -offset;
    else
        target.y = offset;
    // A new scroll replaces one still under way.
    if (m_scroll) m_scroll->Kill();
    m_scroll.reset();
    // The callback runs at once here, before LateUpdate has placed the cells for the new position.
    if (seconds <= 0.0f) {
        moved->GetTransform()->SetLocalPosition(target);
        function.Call(index);
        return;
    }
    m_scroll = Engine::TweenManager::Of(GetEngine()).LocalMove(moved, target, seconds);
    // The lambda holds its own copy of the function and of the clamped index, since both
    // parameters are gone when the tween ends.
    m_scroll->OnComplete([function, index] { function.Call(index); });
}

int TableViewCtrl::GetItemOfIndex(const Engine::SceneObject* cellObject) const {
    const auto found = createdItemIndexList.find(cellObject);
    return found == createdItemIndexList.end() ? -1 : found->second;
}

// The raw coordinate, not a distance: scrolling forward makes it negative in a row and positive in
// a column.
float TableViewCtrl::GetContentOffset() const {
    if (!content) return 0.0f;
    const glm::vec3 at = content->GetTransform()->GetLocalPosition();
    return Herizontal ? at.x : at.y;
}

}  // namespace TesselFramework
