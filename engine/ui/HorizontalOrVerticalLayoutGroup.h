#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a row or a column with spacing between them. Along the main
// axis each child gets between its minimum and preferred size as space
// allows, and what is left is shared by flexible size; across it each
// child fills the group (up to its preferred size unless it is flexible).
// With control off the group leaves a child's size alone and only places
// it; force-expand makes every child flexible on that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Fields: the group's, "spacing", "childForceExpandWidth", "childForceExpandHeight",
    // "childControlWidth", "childControlHeight".
    void ReadFields(const ComponentFields& fields);

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CopyHorizontalOrVerticalTo(HorizontalOrVerticalLayoutGroup& copy) const;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace Engine
