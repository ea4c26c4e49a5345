#pragma once
#include <memory>

#include "framework/ui/CellRecyclingView.h"

namespace TesselFramework {

// A recycling view whose list runs top to bottom; a grid must have a fixed column count.
class VerticalCellRecyclingView : public CellRecyclingView {
public:
    VerticalCellRecyclingView() : CellRecyclingView(-1) {}
    const char* ClassName() const override { return "VerticalCellRecyclingView"; }
    std::unique_ptr<Engine::Component> Clone() const override;

protected:
    int Axis() const override { return 1; }
    float GetDimension(glm::vec2 vector) const override { return vector.y; }
    glm::vec2 GetVector(float value) const override { return {0.0f, value}; }
    Engine::GridLayoutGroup::Constraint AcceptedConstraint() const override {
        return Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    }
    const char* ViewName() const override { return "VerticalCellRecyclingView"; }
};

}  // namespace TesselFramework
