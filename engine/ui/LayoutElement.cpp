/*
 * Copies and loads the hand-set sizes that the layout getters return directly. Clone and
 * ReadFields each name every public field, so a new field must be added to both or it is lost on
 * copying or loading.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> LayoutElement::Clone() const {
    auto copy = std::make_unique<LayoutElement>();
    copy->ignoreLayout = ignoreLayout;
    copy->minWidth = minWidth;
    copy->minHeight = minHeight;
    copy->preferredWidth = preferredWidth;
    copy->preferredHeight = preferredHeight;
    copy->flexibleWidth = flexibleWidth;
    copy->flexibleHeight = flexibleHeight;
    copy->layoutPriority = layoutPriority;
    return copy;
}

// Absent fields keep their current values. Sizes are not clamped, because a negative number is how
// a size is left unset.
void LayoutElement::ReadFields(const ComponentFields& fields) {
    ignoreLayout = fields.Get("ignoreLayout", ignoreLayout);
    minWidth = fields.Get("minWidth", minWidth);
    minHeight = fields.Get("minHeight", minHeight);
    preferredWidth = fields.Get("preferredWidth", preferredWidth);
    preferredHeight = fields.Get("preferredHeight", preferredHeight);
    flexibleWidth = fields.Get("flexibleWidth", flexibleWidth);
    flexibleHeight = fields.Get("flexibleHeight", flexibleHeight);
    layoutPriority = fields.Get("layoutPriority", layoutPriority);
}

}  // namespace Engine
