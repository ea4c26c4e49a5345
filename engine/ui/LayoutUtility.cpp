/*
 * Resolves competing layout elements on one object into a single size. GetLayoutProperty does the
 * selection for whichever getter it is handed, and the by-axis functions merely forward to the
 * width or height version. Values are computed afresh on each call, with nothing cached.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace LayoutUtility {

namespace {

using Property = float (ILayoutElement::*)() const;

float GetLayoutProperty(const RectTransform& rect, Property property) {
    float value = 0.0f;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& c : rect.GetSceneObject()->GetAllComponents()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->IsEnabled()) continue;
        const float v = (element->*property)();
        // Skipped before priorities are compared, so an unset value at high priority does not hide
        // a set one below it.
        if (v < 0.0f) continue;
        const int priority = element->GetLayoutPriority();
        // With 80 at priority 0 and 50 at priority 1 the result is 50; a further 70 at priority 1
        // raises it to 70, whatever the component order.
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float GetMinWidth(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::GetMinWidth);
}

float GetPreferredWidth(const RectTransform& rect) {
    // The minimum and the preferred size may come from different elements, so a minimum of 100
    // beats a preferred 60.
    return std::max(GetMinWidth(rect), GetLayoutProperty(rect, &ILayoutElement::GetPreferredWidth));
}

float GetFlexibleWidth(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::GetFlexibleWidth);
}

float GetMinHeight(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::GetMinHeight);
}

float GetPreferredHeight(const RectTransform& rect) {
    return std::max(GetMinHeight(rect), GetLayoutProperty(rect, &ILayoutElement::GetPreferredHeight));
}

float GetFlexibleHeight(const RectTransform& rect) {
    return GetLayoutProperty(rect, &ILayoutElement::GetFlexibleHeight);
}

float GetMinSize(const RectTransform& rect, int axis) {
    // Any axis other than 0 is treated as vertical.
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

}  // namespace LayoutUtility
}  // namespace Engine
