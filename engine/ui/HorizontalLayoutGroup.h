/*
 * Supplies the row case of the shared row-or-column layout: isVertical is false in each call, so
 * axis 0 runs along the row and axis 1 across it. The LayoutGroup step runs once, at the start of
 * the horizontal input pass.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    const char* ClassName() const override { return "HorizontalLayoutGroup"; }
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<HorizontalLayoutGroup>();
        CopyHorizontalOrVerticalTo(*copy);
        return copy;
    }
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Engine
