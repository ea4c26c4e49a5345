#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filled along the start axis from the start
// corner. Flexible fits as many columns (and rows) as the rect allows; a
// fixed column or row count is constraintCount. Preferred width is a square
// arrangement's; height follows from the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    const char* ClassName() const override { return "GridLayoutGroup"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the group's, "cellSize", "spacing" ([x, y]), "startCorner",
    // "startAxis", "constraint", "constraintCount".
    void ReadFields(const ComponentFields& fields);

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int GetConstraintCount() const { return m_constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int m_constraintCount = 2;
};

}  // namespace Engine
