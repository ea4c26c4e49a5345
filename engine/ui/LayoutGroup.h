#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class ComponentFields;
class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// The base of groups that place their children: the active children with a
// rect transform that do not ignore layout, in child order. Children are
// anchored to the group's top-left corner. The group reports the sizes it
// needs as a layout element.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() { m_frameCallbacks = false; }
    // Fields: "padding" ([left, right, top, bottom]), "childAlignment".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float GetMinWidth() const override { return m_totalMin[0]; }
    float GetPreferredWidth() const override { return m_totalPreferred[0]; }
    float GetFlexibleWidth() const override { return m_totalFlexible[0]; }
    float GetMinHeight() const override { return m_totalMin[1]; }
    float GetPreferredHeight() const override { return m_totalPreferred[1]; }
    float GetFlexibleHeight() const override { return m_totalFlexible[1]; }

    const std::vector<RectTransform*>& GetRectChildren() const { return m_rectChildren; }
    RectTransform* GetRectTransform() const;

protected:
    void CopyLayoutGroupTo(LayoutGroup& copy) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of `requiredSpaceWithoutPadding` starts on an axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AnchorFraction(childAlignment, axis); }
    float PaddingOnAxis(int axis) const {
        return static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    }
    // Places `child` `position` from the group's left or top edge, with a size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // The same keeping the child's own size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

private:
    std::vector<RectTransform*> m_rectChildren;
    float m_totalMin[2] = {0.0f, 0.0f};
    float m_totalPreferred[2] = {0.0f, 0.0f};
    float m_totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace Engine
