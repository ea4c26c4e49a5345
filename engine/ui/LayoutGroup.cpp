/*
 * Gathers the children a group arranges and supplies the arithmetic for placing them.
 * CalculateLayoutInputHorizontal refreshes the child list, derived groups store their totals
 * through SetLayoutInputForAxis, and GetStartOffset with SetChildAlongAxis then turns sizes into
 * positions. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// A disabled ignorer has no effect; one enabled component that asks to be ignored is enough.
bool IgnoresLayout(const SceneObject& object) {
    for (const auto& c : object.GetAllComponents()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
        if (ignorer && c->IsEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::ReadFields(const ComponentFields& fields) {
    // Without the field the padding stays as it is; an array of any other length than four throws.
    const auto found = fields.Json().find("padding");
    if (found != fields.Json().end()) {
        const auto values = fields.Get("padding", std::vector<int>{});
        if (values.size() != 4) throw FormatError("field 'padding': four numbers expected");
        padding = {values[0], values[1], values[2], values[3]};
    }
    childAlignment = static_cast<TextAnchor>(std::clamp(fields.Get("childAlignment", 0), 0, 8));
}

void LayoutGroup::Awake() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
}

void LayoutGroup::CopyLayoutGroupTo(LayoutGroup& copy) const {
    copy.padding = padding;
    copy.childAlignment = childAlignment;
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return GetSceneObject()->GetComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt only here, so children activated or added later are not seen until the
    // next horizontal pass.
    m_rectChildren.clear();
    for (const auto& child : GetSceneObject()->GetChildren()) {
        if (!child->IsActiveInHierarchy() || IgnoresLayout(*child)) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) m_rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingOnAxis(axis);
    const float available = GetRectTransform()->GetSize()[axis];
    // In a group 200 wide with padding 10 and 10 and content of 100, the surplus is 80; an
    // alignment fraction of 0.5 gives 10 + 40 = 50. Content that is too large makes the surplus
    // negative and moves the start back.
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    // The size delta equals the real size only while both anchors coincide on the axis, which the
    // placement call itself brings about.
    SetChildAlongAxis(child, axis, position, child.GetSizeDelta()[axis]);
}

}  // namespace Engine
