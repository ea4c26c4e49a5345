#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A push button: a click while interactable raises onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    const char* ClassName() const override { return "Button"; }
    std::unique_ptr<Component> Clone() const override;

    Signal<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks as the player would (nothing when not interactable).
    void Press();
};

}  // namespace Engine
