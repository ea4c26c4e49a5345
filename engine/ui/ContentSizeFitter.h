#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class ComponentFields;

// Sizes its own rect to the minimum or preferred size its layout elements
// report (a text's, a layout group's), per axis.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "ContentSizeFitter"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "horizontalFit", "verticalFit".
    void ReadFields(const ComponentFields& fields);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace Engine
