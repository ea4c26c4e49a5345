/*
 * Ties each user-interface component class to the string it is registered under. One call fills
 * the registry it is given, and nothing is kept here between calls.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

// A new component needs its header included above and a line here. The string is separate from the
// template argument and the compiler does not compare them, so a misspelt name would still build
// and register the class under the wrong string. In this list each string is spelled exactly like
// its class.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Mask>("Mask");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Button>("Button");
    // Toggle and ToggleGroup use the same strings that their ClassName() returns; keep the two in
    // step when renaming.
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<InputField>("InputField");
    registry.Register<Scrollbar>("Scrollbar");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace Engine
