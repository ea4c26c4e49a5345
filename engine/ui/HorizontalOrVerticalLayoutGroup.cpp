/*
 * Measures and places children in a line, one axis per call. CalcAlongAxis adds up the children's
 * sizes and stores the totals; SetChildrenAlongAxis later reads those totals back and shares the
 * group's actual size out by them, so it must run after the measuring of the same axis. Both get
 * each child's numbers from GetChildSizes with the same flags, which keeps the totals and the
 * shares consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::ReadFields(const ComponentFields& fields) {
    LayoutGroup::ReadFields(fields);
    spacing = fields.Get("spacing", spacing);
    childForceExpandWidth = fields.Get("childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = fields.Get("childForceExpandHeight", childForceExpandHeight);
    childControlWidth = fields.Get("childControlWidth", childControlWidth);
    childControlHeight = fields.Get("childControlHeight", childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::CopyHorizontalOrVerticalTo(
    HorizontalOrVerticalLayoutGroup& copy) const {
    CopyLayoutGroupTo(copy);
    copy.spacing = spacing;
    copy.childForceExpandWidth = childForceExpandWidth;
    copy.childForceExpandHeight = childForceExpandHeight;
    copy.childControlWidth = childControlWidth;
    copy.childControlHeight = childControlHeight;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child has one fixed size, so minimum and preferred are equal and it can
    // neither shrink nor grow by itself.
    if (!controlSize) {
        min = child.GetSizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = PaddingOnAxis(axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the line: a row (isVertical false) measured on axis 1, or a
    // column measured on axis 0.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (const RectTransform* child : GetRectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line the children lie side by side, so the largest one decides instead of
            // the sum.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !GetRectChildren().empty()) {
        // The loop added a spacing after each child, one more than there are gaps. An empty group
        // added none, so nothing may be taken off.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = GetRectTransform()->GetSize()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - PaddingOnAxis(axis);
        for (RectTransform* child : GetRectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A child without flexible size stops at its preferred size; a flexible one may take
            // all the inner space. With inner space 100, minimum 20 and preferred 60, the result
            // is 60, or 100 when flexible. The minimum wins over a group that is too small, and
            // the inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            const float required =
                std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->GetSizeDelta()[axis]) * alignment);
        }
        return;
    }
    const float totalMin = axis == 0 ? GetMinWidth() : GetMinHeight();
    const float totalPreferred = axis == 0 ? GetPreferredWidth() : GetPreferredHeight();
    const float totalFlexible = axis == 0 ? GetFlexibleWidth() : GetFlexibleHeight();
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    // Space beyond the preferred total either moves the whole block by the alignment, when no
    // child is flexible, or is shared by flexible size. In a group of 300 without padding or
    // spacing, children preferring 50 and 100 with flexible 1 each leave 150, so each gains 75 and
    // they become 125 and 175.
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f)
            position = GetStartOffset(axis, totalPreferred - PaddingOnAxis(axis));
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0.0f;
    // How far the children get from minimum to preferred. With totals of 100 and 200 and a size of
    // 150 this is 0.5, so a child with 40 and 100 gets 70. Equal totals would divide by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : GetRectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        // An uncontrolled child keeps its size and is aligned inside its share: 50 wide in a share
        // of 125 at alignment 0.5, it starts 37.5 in. The position still advances by the full
        // share.
        if (controlSize)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - child->GetSizeDelta()[axis]) * alignment);
        position += childSize + spacing;
    }
}

}  // namespace Engine
