/*
 * Runs a scrolling list that has row objects for just the lines near the view. Scroll events reach
 * OnValueChanged, which turns the content position into a first line and, when that line changes,
 * has StartFill launch SetUpdateRectItem. That routine moves rows outside the window from
 * `listItem` to the pool `unUseItem`, then gives missing data indexes a row and hands it to the
 * script. `TableViewItem::Index` ties a row to its data, and adding or deleting data shifts these
 * indexes before refilling. CheckArgeIsNull measures the template, so it comes before cells are
 * placed.
 */
#include "framework/ui/TableViewBase.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/TableViewItem.h"

namespace TesselFramework {

namespace {

void SetRectSize(Engine::RectTransform& rect, glm::vec2 size) {
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

// Clears the flag when the script call it guards returns or throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

void TableViewBase::Awake() {
    // Resolved first: a copy's `content` recorded by CopySettingsTo has to be in place before the
    // lookup by path is tried.
    m_copies.Resolve(*this);
    Engine::SceneObject& own = *GetSceneObject();
    scrollRect = own.GetComponent<Engine::ScrollRect>();
    if (!content) {
        if (Engine::SceneObject* found = own.FindChild("Viewport/Content"))
            content = found->GetComponent<Engine::RectTransform>();
    }
    if (Engine::RectTransform* rect = content.Get())
        SetRectSize(*rect, own.GetOrAddComponent<Engine::RectTransform>()->GetSize());
}

// `curPos` trails `lastPos` by a frame, so equality means no scroll event has moved the position
// since the last update. If a drag ends at 0.4 and the view glides to 0.5, the script is called
// once, with 0.5, after the glide stops. The flag is cleared first, so another call needs a new
// drag.
void TableViewBase::Update() {
    if (needDetectDrag && curPos == lastPos) {
        needDetectDrag = false;
        if (!scrollEndFunc.IsNull()) scrollEndFunc.Call(curPos);
    }
    curPos = lastPos;
}

void TableViewBase::OnEndDrag(Engine::PointerEventData& /*eventData*/) {
    needDetectDrag = true;
}

bool TableViewBase::CheckArgeIsNull() {
    Engine::Console& console = Engine::Console::Instance();
    if (!content) {
        console.Error("content null");
        return true;
    }
    if (!scrollRect) {
        console.Error("scrollRect null");
        return true;
    }
    if (!itemTemplate) {
        console.Error("itemTemplate null");
        return true;
    }
    // The check also measures, and placing cells depends on these values. Content 500 wide with
    // cells 100 wide gives offx = -200, the centre of a leftmost cell relative to the content's
    // top centre. Content 300 high with cells 100 high gives offy = 100, the top cell of a
    // horizontal list.
    const glm::vec2 cell = itemTemplate->GetOrAddComponent<Engine::RectTransform>()->GetSize();
    cellWidth = cell.x;
    cellHeight = cell.y;
    const glm::vec2 size = ContentSize();
    offx = (size.x - cellWidth) * -0.5f;
    offy = (size.y - cellHeight) * 0.5f;
    return false;
}

void TableViewBase::SetDataCount(int count) {
    if (count == dataCount) return;
    dataCount = count;
    if (Engine::RectTransform* rect = content.Get()) AnchorToStart(*rect);
}

void TableViewBase::AnchorToStart(Engine::RectTransform& rect) const {
    glm::vec2 point;
    if (arrangement == Arrangement::Vertical)
        point = {0.5f, 1.0f};
    else if (arrangement == Arrangement::Horizontal)
        point = {0.0f, 0.5f};
    else
        return;
    // Re-anchoring keeps the rect's size, whatever its anchors were.
    const glm::vec2 size = rect.GetSize();
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    rect.SetPivot(point);
    SetRectSize(rect, size);
}

int TableViewBase::PerLine() const {
    // At least 1, since the result is used as a divisor; a setting of 0 acts as one cell per line.
    return std::max(maxPerLine, 1);
}

glm::vec2 TableViewBase::ContentSize() const {
    const Engine::RectTransform* rect = content.Get();
    return rect ? rect->GetSize() : glm::vec2(0.0f);
}

void TableViewBase::SetContentLength(float length) {
    Engine::RectTransform* rect = content.Get();
    if (!rect) return;
    if (arrangement == Arrangement::Vertical)
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, length);
    else if (arrangement == Arrangement::Horizontal)
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, length);
}

// Splits the index into line q and place r within it. With 3 per line, index 7 gives q = 2, r = 1;
// for cells of 100, gaps of 10, offx = -200 and no margins, a vertical list puts it at x = -200 +
// 110 = -90, y = -220. Lines run down towards negative y, so marginTop is subtracted.
glm::vec3 TableViewBase::GetLocalPositionByIndex(int dataIndex) const {
    const int q = dataIndex / PerLine();
    const int r = dataIndex % PerLine();
    const float stepX = cellWidth + cellWidthSpace;
    const float stepY = cellHeight + cellHeightSpace;
    if (arrangement == Arrangement::Vertical)
        return {offx + stepX * static_cast<float>(r) + static_cast<float>(marginLeft),
                -stepY * static_cast<float>(q) - static_cast<float>(marginTop), 0.0f};
    if (arrangement == Arrangement::Horizontal)
        return {stepX * static_cast<float>(q) + static_cast<float>(marginLeft),
                offy - stepY * static_cast<float>(r) - static_cast<float>(marginTop), 0.0f};
    return glm::vec3(0.0f);
}

void TableViewBase::MoveToCell(TableViewItem& row) const {
    Engine::SceneObject& object = *row.GetSceneObject();
    AnchorToStart(*object.GetOrAddComponent<Engine::RectTransform>());
    object.GetTransform()->SetLocalPosition(GetLocalPositionByIndex(row.Index));
}

void TableViewBase::SetPostion(TableViewItem& row) {
    if (row.Index < 0) return;
    MoveToCell(row);
    if (!updateFunc.IsNull()) updateFunc.Call(row.GetSceneObject(), row.Index);
}

void TableViewBase::CreateItem(int dataIndex) {
    TableViewItem* row = nullptr;
    while (!row && !unUseItem.empty()) {
        row = unUseItem.front().Get();
        unUseItem.pop_front();
    }
    if (!row) {
        Engine::SceneObject* original = itemTemplate.Get();
        Engine::RectTransform* parent = content.Get();
        if (!original || !parent) {
            Engine::Console::Instance().Error(!original ? "itemTemplate null" : "content null");
            return;
        }
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*original, parent->GetSceneObject());
        copy->SetActive(true);
        row = static_cast<TableViewItem*>(copy->AddComponent(NewItem()));
    }
    row->Index = dataIndex;
    // Listed before the script sees it, so a script that asks for its rows
    // (or reloads) from inside the callback finds this one too.
    listItem.emplace_back(row);
    SetPostion(*row);
}

bool TableViewBase::Shows(int dataIndex) const {
    return std::any_of(listItem.begin(), listItem.end(), [dataIndex](const Engine::Ref<TableViewItem>& row) {
        return row && row->Index == dataIndex;
    });
}

void TableViewBase::DropDeadRows() {
    std::erase_if(listItem, [](const Engine::Ref<TableViewItem>& row) { return !row; });
    std::erase_if(unUseItem, [](const Engine::Ref<TableViewItem>& row) { return !row; });
}

Engine::Routine TableViewBase::SetUpdateRectItem(int line) {
    const uint64_t generation = m_fillGeneration;
    curScrollPerLineIndex = line;
    const int start = line * PerLine();
    const int end = (line + viewCount) * PerLine();
    DropDeadRows();
    for (std::size_t i = listItem.size(); i-- > 0;) {
        TableViewItem& row = *listItem[i];
        if (row.Index >= start && row.Index < end) continue;
        row.Index = -1;
        unUseItem.push_back(listItem[i]);
        listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int d = start; d < end; ++d) {
        // `dataCount` is read on each pass because it can change between frames.
        if (d >= dataCount || Shows(d)) continue;
        {
            FlagScope inside(m_insideFill);
            CreateItem(d);
        }
        // A restart from the script's callback supersedes this fill.
        if (generation != m_fillGeneration) co_return;
        // A restart during this wait comes through StartFill with the flag clear, which stops this
        // routine, so no second generation check follows.
        co_await Engine::NextFrame{};
    }
    DropDeadRows();
    // The front is the longest listed row, not always the lowest index: after scrolling one line
    // down from rows 0 to 4 and back, the list reads 1, 2, 3, 4, 0.
    if (PlacesFirstRowAgain() && !listItem.empty()) {
        FlagScope inside(m_insideFill);
        SetPostion(*listItem.front());
    }
}

// The generation rises before the new routine starts, because that routine captures it. Outside a
// callback the old routine is stopped; inside one it is left to notice the changed number and
// return by itself.
void TableViewBase::StartFill(int line) {
    ++m_fillGeneration;
    if (!m_insideFill) StopRoutine(co);
    co = StartRoutine(SetUpdateRectItem(line));
}

// The clamp affects just the position reported at the end of a scroll; the line comes from the
// content's own offset. Movement within the same line starts nothing, so a running fill is not
// interrupted.
void TableViewBase::OnValueChanged(glm::vec2 position) {
    if (ClampsScrollPosition()) {
        if (arrangement == Arrangement::Horizontal) position.x = std::clamp(position.x, 0.0f, 1.0f);
        if (arrangement == Arrangement::Vertical) position.y = std::clamp(position.y, 0.0f, 1.0f);
    }
    lastPos = position;
    const int line = GetCurScrollPerLineIndex();
    if (line != curScrollPerLineIndex) StartFill(line);
}

void TableViewBase::StartScrollTracking() {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // Cleared first so that repeated starts do not stack listeners; this also removes listeners
    // others added to the same event.
    scroll->onValueChanged.RemoveAllListeners();
    // The scroll view may outlive the widget: the listener holds it weakly.
    Engine::Ref<TableViewBase> self(this);
    scroll->onValueChanged.AddListener([self](glm::vec2 position) {
        if (TableViewBase* table = self.Get()) table->OnValueChanged(position);
    });
}

void TableViewBase::StopScrollTracking() {
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged.RemoveAllListeners();
}

void TableViewBase::DestroyAllRows() {
    Engine::Engine& engine = GetEngine();
    for (std::size_t i = listItem.size(); i-- > 0;)
        if (TableViewItem* row = listItem[i].Get()) engine.Destroy(row->GetSceneObject());
    for (const Engine::Ref<TableViewItem>& row : unUseItem)
        if (row) engine.Destroy(row->GetSceneObject());
    listItem.clear();
    unUseItem.clear();
}

void TableViewBase::DestroyLastRows(int count) {
    // Dead entries go first, as `back()` is dereferenced below. A negative count destroys nothing.
    DropDeadRows();
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), listItem.size());
    for (std::size_t i = 0; i < n; ++i) {
        GetEngine().Destroy(listItem.back()->GetSceneObject());
        listItem.pop_back();
    }
}

// A count of zero or less leaves the present list as it is, whereas ReLoad(0) empties it. The
// count is set before StartFill, which creates no row at or past `dataCount`.
void TableViewBase::InitList(int count) {
    if (count <= 0 || CheckArgeIsNull()) return;
    SetDataCount(count);
    // Rows of an earlier list would stay on screen unlisted: they go.
    DestroyAllRows();
    StartFill(0);
    StartScrollTracking();
    SetUpdateContentSize();
}

void TableViewBase::ReLoad(int count) {
    StopScrollTracking();
    if (CheckArgeIsNull()) return;
    DestroyAllRows();
    SetDataCount(count);
    scrollRect->SetNormalizedPosition({1.0f, 1.0f});
    StartFill(0);
    SetUpdateContentSize();
    StartScrollTracking();
}

void TableViewBase::ReloadData() {
    if (updateFunc.IsNull()) return;
    // A copy: the script may change the rows while it fills them.
    const std::vector<Engine::Ref<TableViewItem>> rows = listItem;
    for (const Engine::Ref<TableViewItem>& row : rows)
        if (row) updateFunc.Call(row->GetSceneObject(), row->Index);
}

void TableViewBase::ReloadData(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= listItem.size()) return;
    const Engine::Ref<TableViewItem> row = listItem[static_cast<std::size_t>(position)];
    if (row && !updateFunc.IsNull()) updateFunc.Call(row->GetSceneObject(), row->Index);
}

// The script isn't called: a row keeps its data, which merely has a new index.
void TableViewBase::ShiftRows(int from, int delta) {
    for (const Engine::Ref<TableViewItem>& row : listItem) {
        if (!row || row->Index < from) continue;
        row->Index += delta;
        MoveToCell(*row);
    }
}

void TableViewBase::AddItem(int dataIndex) {
    if (dataIndex < 0 || dataIndex > dataCount) return;
    DropDeadRows();
    const bool lastOnScreen = std::any_of(listItem.begin(), listItem.end(),
                                          [this](const auto& row) { return row->Index >= dataCount - 1; });
    ++dataCount;
    if (!lastOnScreen) return;
    // Inserting at 2 among rows 0 to 4 with a window of five turns 2, 3, 4 into 3, 4, 5. The fill
    // then pools row 5 and reuses it for the missing index 2.
    ShiftRows(dataIndex, 1);
    StartFill(GetCurScrollPerLineIndex());
}

void TableViewBase::DelItem(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= dataCount) return;
    DropDeadRows();
    const std::size_t rows = listItem.size();
    const int old = dataCount;
    --dataCount;
    for (std::size_t i = rows; i-- > 0;) {
        TableViewItem& row = *listItem[i];
        if (row.Index != dataIndex) continue;
        // Fewer rows than data means another item can take the freed row, so it is pooled: of 10
        // items with rows 0 to 4, deleting 2 shifts 3 and 4 down, and the fill reuses the row for
        // 4. When every item had a row, none is left to need it.
        if (rows < static_cast<std::size_t>(old)) {
            row.Index = -1;
            unUseItem.push_back(listItem[i]);
        } else {
            GetEngine().Destroy(row.GetSceneObject());
        }
        listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ShiftRows(dataIndex + 1, -1);
    StartFill(GetCurScrollPerLineIndex());
}

Engine::SceneObject* TableViewBase::GetItem(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= listItem.size()) return nullptr;
    const TableViewItem* row = listItem[static_cast<std::size_t>(position)].Get();
    return row ? row->GetSceneObject() : nullptr;
}

// The inverse of GetItem: gives the place in `listItem`, not the data index, and -1 for null, an
// object without a row component or a row in the pool.
int TableViewBase::IndexOf(const Engine::SceneObject* row) const {
    if (!row) return -1;
    const TableViewItem* item = row->GetComponent<TableViewItem>();
    for (std::size_t i = 0; i < listItem.size(); ++i)
        if (item && listItem[i].Get() == item) return static_cast<int>(i);
    return -1;
}

float TableViewBase::GetScrollPosition() const {
    const Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return 0.0f;
    if (arrangement == Arrangement::Vertical) return scroll->GetVerticalNormalizedPosition();
    if (arrangement == Arrangement::Horizontal) return scroll->GetHorizontalNormalizedPosition();
    return 0.0f;
}

void TableViewBase::ScrollToPosition(float position) {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    if (arrangement == Arrangement::Vertical) scroll->SetVerticalNormalizedPosition(position);
    if (arrangement == Arrangement::Horizontal) scroll->SetHorizontalNormalizedPosition(position);
}

void TableViewBase::ReadSettings(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::SceneObject>("itemTemplate",
                                             [this](Engine::SceneObject* target) { itemTemplate = target; });
    fields.GetReference<Engine::RectTransform>("content",
                                               [this](Engine::RectTransform* target) { content = target; });
    arrangement = static_cast<Arrangement>(fields.Get("arrangement", static_cast<int32_t>(arrangement)));
    maxPerLine = fields.Get("maxPerLine", maxPerLine);
    cellWidthSpace = fields.Get("cellWidthSpace", cellWidthSpace);
    cellHeightSpace = fields.Get("cellHeightSpace", cellHeightSpace);
    viewCount = fields.Get("viewCount", viewCount);
    extraViewCount = fields.Get("extraViewCount", extraViewCount);
    marginLeft = fields.Get("marginLeft", marginLeft);
    marginTop = fields.Get("marginTop", marginTop);
}

// Copies settings alone; rows, counts and script functions stay behind. The two references go
// through the copy's `m_copies`, which its Awake resolves, and `scrollRect` is looked up there
// again.
void TableViewBase::CopySettingsTo(TableViewBase& copy) const {
    copy.m_copies.Add(*this, itemTemplate, copy.itemTemplate);
    copy.m_copies.Add(*this, content, copy.content);
    copy.arrangement = arrangement;
    copy.maxPerLine = maxPerLine;
    copy.cellWidthSpace = cellWidthSpace;
    copy.cellHeightSpace = cellHeightSpace;
    copy.viewCount = viewCount;
    copy.extraViewCount = extraViewCount;
    copy.marginLeft = marginLeft;
    copy.marginTop = marginTop;
}

}  // namespace TesselFramework
