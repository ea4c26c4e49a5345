#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class ComponentFields;

// Sizes set by hand for layout, above what the object's graphics report
// (priority 1). Negative values are unset. ignoreLayout takes the object
// out of its parent's layout group.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "LayoutElement"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
    // "preferredHeight", "flexibleWidth", "flexibleHeight", "layoutPriority".
    void ReadFields(const ComponentFields& fields);

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    bool IgnoreLayout() const override { return ignoreLayout; }
    float GetMinWidth() const override { return minWidth; }
    float GetPreferredWidth() const override { return preferredWidth; }
    float GetFlexibleWidth() const override { return flexibleWidth; }
    float GetMinHeight() const override { return minHeight; }
    float GetPreferredHeight() const override { return preferredHeight; }
    float GetFlexibleHeight() const override { return flexibleHeight; }
    int GetLayoutPriority() const override { return layoutPriority; }
};

}  // namespace Engine
