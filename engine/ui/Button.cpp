/*
 * Pointer clicks and presses from code share one path, which checks interactability before raising
 * onClick.
 */
#include "engine/ui/Button.h"

namespace Engine {

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    CopySelectableTo(*copy);
    return copy;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
