/*
 * Lays children out in a grid of equal cells, in passes that depend on each other's order. The
 * horizontal pass reports a width and then gives the children their anchors and size, without
 * placing them. The vertical pass works out the row count, which for Flexible needs the group's
 * final width, and then places the children on both axes at once. A change to how columns are
 * counted has to be made both where the height is reported and where the cells are placed, or the
 * two will disagree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Division rounded up, so a part-filled line counts as a whole one: 7 children at 3 per line give
// 3 lines.
int CeilDiv(int count, int per) {
    return per <= 0 ? 0 : (count + per - 1) / per;
}

}  // namespace

std::unique_ptr<Component> GridLayoutGroup::Clone() const {
    auto copy = std::make_unique<GridLayoutGroup>();
    CopyLayoutGroupTo(*copy);
    copy->cellSize = cellSize;
    copy->spacing = spacing;
    copy->startCorner = startCorner;
    copy->startAxis = startAxis;
    copy->constraint = constraint;
    copy->m_constraintCount = m_constraintCount;
    return copy;
}

void GridLayoutGroup::ReadFields(const ComponentFields& fields) {
    LayoutGroup::ReadFields(fields);
    const glm::vec3 cell = fields.GetVector3("cellSize", {cellSize, 0.0f});
    cellSize = {cell.x, cell.y};
    const glm::vec3 gap = fields.GetVector3("spacing", {spacing, 0.0f});
    spacing = {gap.x, gap.y};
    startCorner = static_cast<Corner>(std::clamp(fields.Get("startCorner", 0), 0, 3));
    startAxis = static_cast<StartAxis>(std::clamp(fields.Get("startAxis", 0), 0, 1));
    constraint = static_cast<Constraint>(std::clamp(fields.Get("constraint", 0), 0, 2));
    SetConstraintCount(fields.Get("constraintCount", m_constraintCount));
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // The count is used as a divisor and as the length of a line, so zero or less must not get in.
    m_constraintCount = std::max(1, count);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(GetRectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
    } else {
        // The smallest square that holds all the children: 7 children give ceil(2.65) = 3 columns.
        // The minimum stays at one column, as a flexible grid can always grow downwards.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = PaddingOnAxis(0);
    // n cells have n - 1 gaps, so one spacing is taken off again: 3 cells of 100 with spacing 10
    // need 110 * 3 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(GetRectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const float width = GetRectTransform()->GetSize().x;
        // One spacing is added to the width because the last column has no gap after it. With no
        // padding, cells of 100 and spacing 10, a width of 350 gives 360 / 110, so 3 columns. The
        // 0.001 keeps an exact fit such as 320 from dropping to 2 columns through rounding, and a
        // rect narrower than one cell still gets one column.
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - PaddingOnAxis(0) + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = PaddingOnAxis(1) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = GetRectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so that the vertical pass can place children of any pivot.
        for (RectTransform* child : children) {
            // Both anchors sit at the parent's top left corner, so the size delta is the child's
            // whole size and does not stretch with the parent.
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const glm::vec2 size = GetRectTransform()->GetSize();
    const auto fit = [&](float available, float pad, float cell, float gap) {
        return cell + gap <= 0.0f
                   ? INT_MAX
                   : std::max(1,
                              static_cast<int>(std::floor((available - pad + gap + 0.001f) / (cell + gap))));
    };
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        // With no more children than columns a single row is enough, so the other count keeps its
        // initial 1.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fit(size.x, PaddingOnAxis(0), cellSize.x, spacing.x);
        cellsY = fit(size.y, PaddingOnAxis(1), cellSize.y, spacing.y);
    }
    // The corner's value holds two flags: odd means right, 2 or more means lower. LowerLeft = 2
    // gives cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Only cells that are in use count towards the block that gets aligned. Two children in a
        // rect with room for five columns make a block two cells wide, not five.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    const glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                             actualY * cellSize.y + (actualY - 1) * spacing.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // A right or lower corner mirrors the index within the used block. With 3 columns filled
        // horizontally, child 3 is at x = 0, y = 1; from UpperRight it moves to x = 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace Engine
