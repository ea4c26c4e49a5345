/*
 * Arranges children in a column by passing the same vertical flag to the base class's axis
 * routines in all four layout passes, with axis 0 for the horizontal passes and axis 1 for the
 * vertical ones.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    const char* ClassName() const override { return "VerticalLayoutGroup"; }
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<VerticalLayoutGroup>();
        CopyHorizontalOrVerticalTo(*copy);
        return copy;
    }
    void CalculateLayoutInputHorizontal() override {
        // The qualified name runs the LayoutGroup step directly; an unqualified call would
        // re-enter this override.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine
