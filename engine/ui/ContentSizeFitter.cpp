/*
 * Resizes the object's RectTransform along one axis at a time: the two layout callbacks call Fit,
 * which picks that axis's mode, asks LayoutUtility for the size and applies it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::unique_ptr<Component> ContentSizeFitter::Clone() const {
    auto copy = std::make_unique<ContentSizeFitter>();
    copy->horizontalFit = horizontalFit;
    copy->verticalFit = verticalFit;
    return copy;
}

void ContentSizeFitter::ReadFields(const ComponentFields& fields) {
    // Out-of-range numbers are pulled to the nearest mode, so 7 becomes PreferredSize and -1
    // Unconstrained.
    horizontalFit = static_cast<FitMode>(std::clamp(fields.Get("horizontalFit", 0), 0, 2));
    verticalFit = static_cast<FitMode>(std::clamp(fields.Get("verticalFit", 0), 0, 2));
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetSceneObject()->GetComponent<RectTransform>();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    // The cast relies on RectTransform::Axis numbering its values as Fit does, 0 horizontal and 1
    // vertical.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace Engine
