#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/CellDataSource.h"
#include "framework/ui/CellTemplateSource.h"

namespace Engine {
class ComponentFields;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// A scroll view over a long or unbounded list in which only the cells in
// and just around the view exist. The content's children are, in order,
// the cells for the data indexes [itemTypeStart, itemTypeEnd), laid out by
// a vertical or horizontal layout group, or by a grid with a fixed count
// per line. As the content moves, lines that leave the view by more than
// `threshold` go back to the pool and lines coming in are taken from it and
// filled by the data source; the content is shifted by the size of every
// line added or removed on the side the list grows from, so visible cells
// stay where they are. The content's pivot belongs on the edge the list
// starts from (its end edge when `reverseDirection` is set).
class CellRecyclingView : public Engine::ScrollRect {
public:
    // Fields: the scroll view's, "totalCount", "reverseDirection",
    // "rubberScale", "templateName", "poolSize".
    void ReadFields(const Engine::ComponentFields& fields);
    // Checks the content's grid for the constraint this variant accepts.
    void Start() override;
    void OnDestroy() override;
    // A wheel turn counts as moving while it moves the content, so a turn
    // past the data's end keeps the end's cells for the pull back.
    void OnScroll(Engine::PointerEventData& eventData) override;

    // Rebuilds the cells so the view starts with `offset` (counted from
    // the end when reversed).
    void RefillCells(int offset = 0);
    // Rebuilds the cells so the view ends with the entry `offset` before the
    // last, shown at the view's far edge.
    void RefillCellsFromEnd(int offset = 0);
    // Fills the existing cells again from itemTypeStart with the current
    // count and data; cells past the data go back to the pool.
    void RefreshCells();
    // Empties the list: count 0, cells pooled, the data source reset.
    void ClearCells();
    // Scrolls at `speed` layout units per second until the cell for
    // `index` lines up with the view's start edge (end edge when reversed)
    // or the list can go no further.
    void ScrollToCell(int index, float speed);
    // An array makes the data source send each entry to its cell; none
    // makes it a script-function source without a function.
    void SetObjectsToFill(std::optional<std::vector<std::string>> objects);

    std::shared_ptr<CellTemplateSource> templateSource;
    // Negative: unbounded.
    int totalCount = 0;
    std::shared_ptr<CellDataSource> dataSource = std::make_shared<CellIndexSource>();
    float threshold = 0.0f;
    bool reverseDirection = false;
    float rubberScale = 1.0f;
    int itemTypeStart = 0;
    int itemTypeEnd = 0;

    int GetDirectionSign() const { return directionSign; }
    // Computed on first use from the content's layout.
    float GetContentSpacing();
    int GetContentConstraintCount();

protected:
    explicit CellRecyclingView(int sign) : directionSign(sign) {}
    void CopyViewSettingsTo(CellRecyclingView& copy) const;

    // 1 for a vertical list, 0 for a horizontal one.
    virtual int Axis() const = 0;
    // A vector as a scalar that grows toward the list's start.
    virtual float GetDimension(glm::vec2 vector) const = 0;
    virtual glm::vec2 GetVector(float value) const = 0;
    virtual Engine::GridLayoutGroup::Constraint AcceptedConstraint() const = 0;
    virtual const char* ViewName() const = 0;

    bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;
    float RubberDelta(float overStretching, float viewSize) const override;
    // Only a real end of the data holds the content back: elsewhere the
    // item update brings the next line in.
    glm::vec2 CalculateOffset(glm::vec2 delta) const override;

private:
    // Edges along the axis, as GetDimension scalars.
    struct Edges {
        float start;
        float end;
    };
    Edges EdgesOf(const Bounds& bounds) const;
    float GetSize(Engine::RectTransform& cell);
    bool Moving() const;

    float NewItemAtEnd();
    float NewItemAtStart();
    float DeleteItemAtEnd();
    float DeleteItemAtStart();
    // Takes a cell, puts it first or last under the content and fills it;
    // null when the source gives none.
    Engine::RectTransform* InstantiateNextItem(int index, bool first);
    Engine::RectTransform* ChildCell(int childIndex) const;
    int ChildCount() const;
    void ReturnCell(Engine::SceneObject* cell);
    void ReturnAllCells();
    // Stops, sets both indexes to `start` and pools every cell.
    void Refill(int start, const char* warning);
    Bounds BoundsInView(const Engine::RectTransform& rect) const;
    Engine::Routine ScrollToCellRoutine(int index, float speed);

    int directionSign = 0;
    bool wheelScrolling = false;
    float contentSpacing = -1.0f;
    int contentConstraintCount = 0;
    Engine::Ref<Engine::GridLayoutGroup> grid;
};

}  // namespace TesselFramework
