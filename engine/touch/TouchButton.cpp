/*
 * Turns the mouse button over a rectangle into press signals. Update latches a press in m_pressed
 * and repeats onPressed until the button is up; Release, shared with OnDisable, ends it.
 */
#include "engine/touch/TouchButton.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Engine {

std::unique_ptr<Component> TouchButton::Clone() const {
    auto copy = std::make_unique<TouchButton>();
    copy->buttonName = buttonName;
    copy->rect = rect;
    return copy;
}

void TouchButton::ReadFields(const ComponentFields& fields) {
    buttonName = fields.Get("buttonName", buttonName);
    rect = fields.GetVector4("rect", rect);
}

void TouchButton::Update() {
    const Input& input = GetEngine().GetInput();
    const glm::vec2 p = input.GetMousePosition();
    // The edges count as inside: x = 10 with width 100 accepts 10 to 110.
    const bool inside = p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
    if (!m_pressed && input.GetMouseButtonDown() && inside) {
        m_pressed = true;
        onTouchDown.Invoke();
    }
    if (!m_pressed) return;
    onPressed.Invoke();
    // Comes after onPressed, so a press and release within one frame still fires all three
    // signals.
    if (!input.GetMouseButton()) Release();
}

void TouchButton::OnDisable() {
    if (m_pressed) Release();
}

void TouchButton::Release() {
    m_pressed = false;
    onUp.Invoke();
}

}  // namespace Engine
