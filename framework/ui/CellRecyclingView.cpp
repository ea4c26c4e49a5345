/*
 * Scrolls a long list with few cells by adding and removing whole lines at either end of the
 * content. UpdateItems compares the edges of view and content and calls the four line steps; each
 * changes the index range and the children together, moves the content if needed, and returns the
 * line's size, or zero when it can do nothing. The refill methods empty the range and build it
 * again with the same steps, and need a template source, a content and a view rect. ScrollToCell
 * runs a routine that moves the content frame by frame and calls the item update itself.
 */
#include "framework/ui/CellRecyclingView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace TesselFramework {

namespace {

bool MultipleOf(int value, int count) {
    return value % count == 0;
}

}  // namespace

// Fields that are absent keep their current values. "poolSize" is read only together with
// "templateName", because without a name no template source is made to hold it.
void CellRecyclingView::ReadFields(const Engine::ComponentFields& fields) {
    ScrollRect::ReadFields(fields);
    totalCount = fields.Get("totalCount", totalCount);
    reverseDirection = fields.Get("reverseDirection", reverseDirection);
    rubberScale = fields.Get("rubberScale", rubberScale);
    if (fields.Json().contains("templateName")) {
        templateSource = std::make_shared<CellTemplateSource>();
        templateSource->SetTemplateName(fields.Get("templateName", std::string()));
        templateSource->poolSize = fields.Get("poolSize", templateSource->poolSize);
    }
}

// Copies settings only. The index range, the threshold and the data source are left as the copy
// has them, so it has to be given data of its own.
void CellRecyclingView::CopyViewSettingsTo(CellRecyclingView& copy) const {
    CopySettingsTo(copy);
    copy.totalCount = totalCount;
    copy.reverseDirection = reverseDirection;
    copy.rubberScale = rubberScale;
    // A copy gets a source of its own: sharing one would share its pools' lifetime.
    if (templateSource) {
        copy.templateSource = std::make_shared<CellTemplateSource>();
        copy.templateSource->SetTemplateName(templateSource->templateName);
        copy.templateSource->poolSize = templateSource->poolSize;
    }
}

void CellRecyclingView::Start() {
    const Engine::RectTransform* content = GetContent();
    const auto* layout =
        content ? content->GetSceneObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    // A mismatch is only reported; the view goes on working with the grid as it is. Content
    // without a grid passes the check.
    if (layout && layout->constraint != AcceptedConstraint())
        Engine::Console::Instance().Error(std::string(ViewName()) +
                                          ": unsupported GridLayoutGroup constraint");
}

void CellRecyclingView::OnDestroy() {
    if (templateSource) templateSource->ClearPool();
}

void CellRecyclingView::OnScroll(Engine::PointerEventData& eventData) {
    // Clears the flag on every way out of OnScroll, an exception included; a flag left set would
    // make Moving() report true from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{wheelScrolling};
    wheelScrolling = true;
    ScrollRect::OnScroll(eventData);
}

float CellRecyclingView::GetContentSpacing() {
    if (contentSpacing >= 0.0f) return contentSpacing;
    // A negative value means not computed yet. Storing 0 first gives content without a layout
    // group a valid result that is not looked up again.
    contentSpacing = 0.0f;
    const Engine::RectTransform* content = GetContent();
    if (!content) return contentSpacing;
    const Engine::SceneObject* object = content->GetSceneObject();
    if (const auto* group = object->GetComponent<Engine::HorizontalOrVerticalLayoutGroup>())
        contentSpacing = group->spacing;
    if (auto* layout = object->GetComponent<Engine::GridLayoutGroup>()) {
        grid = layout;
        // The absolute value is needed because GetDimension may negate the axis, while a gap has
        // to add to a cell's size.
        contentSpacing = std::abs(GetDimension(layout->spacing));
    }
    return contentSpacing;
}

int CellRecyclingView::GetContentConstraintCount() {
    if (contentConstraintCount > 0) return contentConstraintCount;
    contentConstraintCount = 1;
    const Engine::RectTransform* content = GetContent();
    const auto* layout =
        content ? content->GetSceneObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    if (layout) {
        if (layout->constraint == Engine::GridLayoutGroup::Constraint::Flexible)
            Engine::Console::Instance().Warning("[Flexible] not supported yet");
        // At least 1, since the line steps divide by this count; 0 is kept as the mark for not
        // computed yet.
        contentConstraintCount = std::max(1, layout->GetConstraintCount());
    }
    return contentConstraintCount;
}

float CellRecyclingView::GetSize(Engine::RectTransform& cell) {
    // Must come before the use of `grid`, which GetContentSpacing fills in on its first call. The
    // size covers the cell plus one gap, so a 100 unit cell with spacing 10 counts as 110.
    const float spacing = GetContentSpacing();
    if (const Engine::GridLayoutGroup* layout = grid.Get()) return spacing + layout->cellSize[Axis()];
    return spacing + Engine::LayoutUtility::GetPreferredSize(cell, Axis());
}

bool CellRecyclingView::Moving() const {
    return IsDragging() || wheelScrolling || GetVelocity() != glm::vec2(0.0f);
}

int CellRecyclingView::ChildCount() const {
    const Engine::RectTransform* content = GetContent();
    return content ? static_cast<int>(content->GetSceneObject()->GetChildren().size()) : 0;
}

// Needs a content and an index from 0 to ChildCount() - 1; neither is checked here. Data index i
// sits at child i - itemTypeStart.
Engine::RectTransform* CellRecyclingView::ChildCell(int childIndex) const {
    const auto& children = GetContent()->GetSceneObject()->GetChildren();
    return children[static_cast<size_t>(childIndex)]->GetOrAddComponent<Engine::RectTransform>();
}

Engine::RectTransform* CellRecyclingView::InstantiateNextItem(int index, bool first) {
    Engine::RectTransform* content = GetContent();
    Engine::SceneObject* object = templateSource && content ? templateSource->GetObject() : nullptr;
    if (!object) return nullptr;
    auto* cell = object->GetOrAddComponent<Engine::RectTransform>();
    object->SetParent(content->GetSceneObject());
    // Lines at the start are added with falling indexes, each put in front of the one before: 5,
    // 4, 3 end up in the order 3, 4, 5.
    if (first) object->SetAsFirstSibling();
    object->SetActive(true);
    if (dataSource) dataSource->ProvideData(*cell, index);
    return cell;
}

void CellRecyclingView::ReturnCell(Engine::SceneObject* cell) {
    if (templateSource) templateSource->ReturnObject(cell);
    // A cell no pool takes back would break the cells-to-indexes order.
    if (cell->GetParent() == GetContent()->GetSceneObject()) cell->GetEngine().DestroyImmediate(cell);
}

void CellRecyclingView::ReturnAllCells() {
    if (!GetContent()) return;
    // Runs from the last child down, so removing one does not shift those still to be visited. The
    // indexes are left alone; callers set them.
    for (int i = ChildCount() - 1; i >= 0; --i) ReturnCell(ChildCell(i)->GetSceneObject());
}

float CellRecyclingView::NewItemAtEnd() {
    if (totalCount >= 0 && itemTypeEnd >= totalCount) return 0.0f;
    const int perLine = GetContentConstraintCount();
    // Completes an unfinished last line before starting another: with 3 per line, 7 children ask
    // for 2 more cells, while 6 children ask for a full 3.
    const int count = perLine - ChildCount() % perLine;
    float size = 0.0f;
    for (int i = 0; i < count; ++i) {
        // The index is counted first so a failing fill leaves order intact.
        ++itemTypeEnd;
        Engine::RectTransform* cell = InstantiateNextItem(itemTypeEnd - 1, false);
        if (!cell) {
            --itemTypeEnd;
            break;
        }
        size = std::max(size, GetSize(*cell));
        if (totalCount >= 0 && itemTypeEnd >= totalCount) break;
    }
    if (size <= 0.0f) return 0.0f;
    // Grows to one and a half times the largest line seen and never shrinks here. Because lines
    // are removed only beyond this margin, a line just added is not dropped again at once.
    threshold = std::max(threshold, size * 1.5f);
    if (reverseDirection) ShiftContent(-GetVector(size));
    return size;
}

float CellRecyclingView::NewItemAtStart() {
    const int perLine = GetContentConstraintCount();
    // Only a full line may be added in front, or the cells after it would change columns. With 3
    // per line and itemTypeStart at 2, nothing is added. An unbounded list has no such stop and
    // can run into negative indexes.
    if (totalCount >= 0 && itemTypeStart - perLine < 0) return 0.0f;
    float size = 0.0f;
    for (int i = 0; i < perLine; ++i) {
        --itemTypeStart;
        Engine::RectTransform* cell = InstantiateNextItem(itemTypeStart, true);
        if (!cell) {
            ++itemTypeStart;
            break;
        }
        size = std::max(size, GetSize(*cell));
    }
    if (size <= 0.0f) return 0.0f;
    threshold = std::max(threshold, size * 1.5f);
    // The new line pushes the existing cells toward the list's end, so the content moves the same
    // distance the other way. A reversed list is anchored at its end and needs this in the end
    // steps instead.
    if (!reverseDirection) ShiftContent(GetVector(size));
    return size;
}

float CellRecyclingView::DeleteItemAtEnd() {
    const int perLine = GetContentConstraintCount();
    // Keeps the first line while the list springs back from its start.
    if (Moving() && totalCount >= 0 && itemTypeStart < perLine) return 0.0f;
    if (ChildCount() == 0) return 0.0f;
    float size = 0.0f;
    for (int i = 0; i < perLine && ChildCount() > 0; ++i) {
        Engine::RectTransform* cell = ChildCell(ChildCount() - 1);
        // Measured before the cell is returned, as ReturnCell may destroy it.
        size = std::max(size, GetSize(*cell));
        --itemTypeEnd;
        ReturnCell(cell->GetSceneObject());
        // Stops at a line boundary, so a short last line goes alone: with 3 per line and
        // itemTypeEnd at 8, two cells are removed and the end becomes 6.
        if (MultipleOf(itemTypeEnd, perLine)) break;
    }
    if (reverseDirection) ShiftContent(GetVector(size));
    return size;
}

float CellRecyclingView::DeleteItemAtStart() {
    const int perLine = GetContentConstraintCount();
    // The counterpart at the data's end: while the list moves, its last cells stay so that it has
    // something to spring back to. With totalCount 50 this holds from itemTypeEnd 49 on.
    if (Moving() && totalCount >= 0 && itemTypeEnd >= totalCount - 1) return 0.0f;
    if (ChildCount() == 0) return 0.0f;
    float size = 0.0f;
    for (int i = 0; i < perLine && ChildCount() > 0; ++i) {
        Engine::RectTransform* cell = ChildCell(0);
        size = std::max(size, GetSize(*cell));
        ++itemTypeStart;
        ReturnCell(cell->GetSceneObject());
    }
    if (!reverseDirection) ShiftContent(-GetVector(size));
    return size;
}

// GetDimension grows toward the list's start, so the start is the larger value. If it negates the
// axis, bounds from 0 to 400 give start 0 and end -400; taking max and min covers both signs.
CellRecyclingView::Edges CellRecyclingView::EdgesOf(const Bounds& bounds) const {
    const float a = GetDimension(bounds.min);
    const float b = GetDimension(bounds.max);
    return {std::max(a, b), std::min(a, b)};
}

bool CellRecyclingView::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
    const Edges view = EdgesOf(viewBounds);
    const Edges content = EdgesOf(contentBounds);
    bool changed = false;
    // Each loop runs while the accumulated size still leaves a gap (or an
    // excess), and stops at the first step that can do nothing.
    const auto repeat = [&changed](auto&& step, auto&& wanted) {
        float accumulated = 0.0f;
        // The bounds are not measured again inside the loop; the accumulated size stands in for
        // the change. With the view ending at -500, the content at -420 and lines of 50, two lines
        // are added: the gap of 80 exceeds 0 and 50 but not 100.
        while (wanted(accumulated)) {
            const float size = step();
            if (size <= 0.0f) break;
            accumulated += size;
            changed = true;
        }
    };
    if (view.end < content.end)
        repeat([this] { return NewItemAtEnd(); }, [&](float a) { return view.end < content.end - a; });
    else if (view.end > content.end + threshold)
        repeat([this] { return DeleteItemAtEnd(); },
               [&](float a) { return view.end > content.end + threshold + a; });
    if (view.start > content.start)
        repeat([this] { return NewItemAtStart(); }, [&](float a) { return view.start > content.start + a; });
    else if (view.start < content.start - threshold)
        repeat([this] { return DeleteItemAtStart(); },
               [&](float a) { return view.start < content.start - threshold - a; });
    return changed;
}

float CellRecyclingView::RubberDelta(float overStretching, float viewSize) const {
    return ScrollRect::RubberDelta(overStretching, viewSize) * rubberScale;
}

glm::vec2 CellRecyclingView::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset = ScrollRect::CalculateOffset(delta);
    const int axis = Axis();
    if (offset[axis] == 0.0f || ChildCount() == 0) return offset;
    // A positive offset pulls the content's high edge up to the view's;
    // whether that edge is the list's start depends on the axis.
    glm::vec2 unit(0.0f);
    unit[axis] = 1.0f;
    // Probes the sign of GetDimension with a unit vector, so one test serves both axes. If the
    // high edge is the start, a positive offset concerns the start and is kept only when
    // itemTypeStart has come down to 0; at index 12 it is dropped, because more lines can still
    // come in.
    const bool highIsStart = GetDimension(unit) > 0.0f;
    const bool atStart = (offset[axis] > 0.0f) == highIsStart;
    const bool dataEnds = totalCount >= 0 && (atStart ? itemTypeStart <= 0 : itemTypeEnd >= totalCount);
    if (!dataEnds) offset[axis] = 0.0f;
    return offset;
}

void CellRecyclingView::Refill(int start, const char* warning) {
    StopMovement();
    // Equal indexes describe an empty range, matching the content once its cells are returned
    // below. The line steps then extend the range from this point.
    itemTypeStart = itemTypeEnd = start;
    if (totalCount >= 0 && !MultipleOf(itemTypeStart, GetContentConstraintCount()))
        Engine::Console::Instance().Warning(warning);
    ReturnAllCells();
}

void CellRecyclingView::RefillCells(int offset) {
    Engine::RectTransform* content = GetContent();
    if (!templateSource || !content || !GetViewRect()) return;
    // A reversed list fills backward from its end: with totalCount 100 and offset 10 the range
    // starts empty at 90 and takes in 89, 88 and so on. Otherwise it starts at 10 and runs upward.
    Refill(reverseDirection ? totalCount - offset : offset,
           "Grid will become strange since we can't fill items in the first line");
    const float length = GetViewRect()->GetSize()[Axis()];
    float filled = 0.0f;
    // Ends once the view is covered or a step returns zero because the data or the pool has run
    // out. A view of 500 with lines of 120 takes five lines.
    while (filled < length) {
        const float size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
        if (size <= 0.0f) break;
        filled += size;
    }
    glm::vec2 position = content->GetAnchoredPosition();
    position[Axis()] = 0.0f;
    content->SetAnchoredPosition(position);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void CellRecyclingView::RefillCellsFromEnd(int offset) {
    Engine::RectTransform* content = GetContent();
    if (!templateSource || !content || !GetViewRect()) return;
    Refill(reverseDirection ? offset : totalCount - offset,
           "Grid will become strange since we can't fill items in the last line");
    const float length = GetViewRect()->GetSize()[Axis()];
    float filled = 0.0f;
    while (filled < length) {
        const float size = reverseDirection ? NewItemAtEnd() : NewItemAtStart();
        if (size <= 0.0f) break;
        filled += size;
    }
    // The part of the filled length that does not fit is how far the content must move to show the
    // last line at the far edge: 600 filled in a view of 500 gives 100. Content shorter than the
    // view stays at 0.
    float far = std::max(0.0f, filled - length);
    if (reverseDirection) far = -far;
    glm::vec2 position = content->GetAnchoredPosition();
    // Set outright, replacing the shifts the line steps made while filling.
    position[Axis()] = GetVector(far)[Axis()];
    content->SetAnchoredPosition(position);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void CellRecyclingView::RefreshCells() {
    if (!IsActiveAndEnabled() || !GetContent()) return;
    itemTypeEnd = itemTypeStart;
    for (int child = 0; child < ChildCount();) {
        Engine::RectTransform* cell = ChildCell(child);
        if (totalCount < 0 || itemTypeEnd < totalCount) {
            // Counted first, as when cells are added.
            ++itemTypeEnd;
            if (dataSource) dataSource->ProvideData(*cell, itemTypeEnd - 1);
            ++child;
        } else {
            // `child` does not advance here, as the next cell slides into this place. With
            // totalCount 3, a start of 0 and five children, three are filled again and the last
            // two leave, so itemTypeEnd ends at 3.
            ReturnCell(cell->GetSceneObject());
        }
    }
}

void CellRecyclingView::ClearCells() {
    itemTypeStart = itemTypeEnd = 0;
    // A count of 0 also keeps the next item update from adding cells again.
    totalCount = 0;
    SetObjectsToFill(std::nullopt);
    ReturnAllCells();
}

// Only swaps the source. totalCount is not taken from the array, and cells on screen keep their
// old contents until a refresh or refill.
void CellRecyclingView::SetObjectsToFill(std::optional<std::vector<std::string>> objects) {
    if (objects)
        dataSource = std::make_shared<CellArraySource>(std::move(*objects));
    else
        dataSource = std::make_shared<CellIndexSource>();
}

void CellRecyclingView::ScrollToCell(int index, float speed) {
    if (totalCount >= 0 && (index < 0 || index >= totalCount)) {
        Engine::Console::Instance().Warning("invalid index " + std::to_string(index));
        return;
    }
    // Written as a negation so that a NaN speed is rejected too.
    if (!(speed > 0.0f)) {
        std::ostringstream text;
        text << "invalid speed " << speed;
        Engine::Console::Instance().Warning(text.str());
        return;
    }
    // Ends a scroll still under way, so two routines do not pull the content toward different
    // cells.
    StopAllRoutines();
    StartRoutine(ScrollToCellRoutine(index, speed));
}

CellRecyclingView::Bounds CellRecyclingView::BoundsInView(const Engine::RectTransform& rect) const {
    const Engine::RectTransform* view = GetViewRect();
    // Starts inverted, with the minimum at the largest value and the maximum at the lowest, so the
    // first corner replaces both whatever its coordinates.
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 local = view->WorldToLocal(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

Engine::Routine CellRecyclingView::ScrollToCellRoutine(int index, float speed) {
    bool done = false;
    while (!done) {
        co_await Engine::NextFrame{};
        // A drag pauses the scroll rather than cancelling it; the routine tries again next frame.
        if (IsDragging() || !GetContent() || !GetViewRect()) continue;
        const float step = speed * static_cast<float>(GetEngine().GetTime().deltaTime);
        float move = 0.0f;
        if (index < itemTypeStart) {
            // A negative move brings earlier indexes into view and a positive one later indexes.
            // The target has no cell yet, so its distance is unknown and full steps are taken
            // until it gets one.
            move = -step;
        } else if (index >= itemTypeEnd) {
            move = step;
        } else {
            const Engine::Rect viewRect = GetViewRect()->GetRect();
            const Edges view = EdgesOf({Engine::RectMin(viewRect), Engine::RectMax(viewRect)});
            const Edges cell = EdgesOf(BoundsInView(*ChildCell(index - itemTypeStart)));
            const float offset = reverseDirection ? view.end - cell.end : view.start - cell.start;
            if (totalCount >= 0) {
                // The list's last (or, reversed, first) cell already in view: no further to go.
                if (offset > 0.0f && itemTypeEnd == totalCount && !reverseDirection &&
                    EdgesOf(BoundsInView(*ChildCell(ChildCount() - 1))).end > view.end)
                    break;
                if (offset < 0.0f && itemTypeStart == 0 && reverseDirection &&
                    EdgesOf(BoundsInView(*ChildCell(0))).start < view.start)
                    break;
            }
            // The last step is cut to the remaining distance so the cell does not overshoot. With
            // 130 to go and a steady step of 20, six full steps leave 10, and the seventh moves
            // just that and finishes.
            if (std::abs(offset) < step) {
                move = offset;
                done = true;
            } else {
                move = offset > 0.0f ? step : -step;
            }
        }
        if (move != 0.0f) {
            ShiftContent(GetVector(move));
            // New cells must come in as the content moves, or an index
            // outside the cells would never be reached.
            UpdateBoundsAndItems();
        }
    }
    StopMovement();
    RememberCurrentState();
}

}  // namespace TesselFramework
