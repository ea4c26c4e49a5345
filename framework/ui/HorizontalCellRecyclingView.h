#pragma once
#include <memory>

#include "framework/ui/CellRecyclingView.h"

namespace TesselFramework {

// A recycling view whose list runs left to right; a grid must have a fixed row count.
class HorizontalCellRecyclingView : public CellRecyclingView {
public:
    HorizontalCellRecyclingView() : CellRecyclingView(1) {}
    const char* ClassName() const override { return "HorizontalCellRecyclingView"; }
    std::unique_ptr<Engine::Component> Clone() const override;

protected:
    int Axis() const override { return 0; }
    float GetDimension(glm::vec2 vector) const override { return -vector.x; }
    glm::vec2 GetVector(float value) const override { return {-value, 0.0f}; }
    Engine::GridLayoutGroup::Constraint AcceptedConstraint() const override {
        return Engine::GridLayoutGroup::Constraint::FixedRowCount;
    }
    const char* ViewName() const override { return "HorizontalCellRecyclingView"; }
};

}  // namespace TesselFramework
