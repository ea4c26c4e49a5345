/*
 * Turns mouse position and button state into stick moves, one step per Update. m_moving carries a
 * move from the press to EndMove, which release and disabling share.
 */
#include "engine/touch/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Engine {

std::unique_ptr<Component> Joystick::Clone() const {
    auto copy = std::make_unique<Joystick>();
    copy->center = center;
    copy->radius = radius;
    return copy;
}

void Joystick::ReadFields(const ComponentFields& fields) {
    center = glm::vec2(fields.GetVector3("center", glm::vec3(center, 0.0f)));
    radius = fields.Get("radius", radius);
}

void Joystick::Update() {
    const Input& input = GetEngine().GetInput();
    const glm::vec2 offset = input.GetMousePosition() - center;
    // A move cannot start with a zero radius, by which the offset is divided below.
    if (!m_moving && input.GetMouseButtonDown() && radius > 0.0f && glm::length(offset) <= radius) {
        m_moving = true;
        onMoveStart.Invoke();
    }
    if (!m_moving) return;
    m_value = offset / radius;
    // With radius 100, an offset of (300, 0) gives (3, 0), cut to (1, 0).
    if (glm::length(m_value) > 1.0f) m_value = glm::normalize(m_value);
    onMove.Invoke(m_value.x, m_value.y);
    if (!input.GetMouseButton()) EndMove();
}

void Joystick::OnDisable() {
    // A stick switched off mid-move still tells its listeners the move ended.
    if (m_moving) EndMove();
}

void Joystick::EndMove() {
    // Reset before the signal, so onMoveEnd listeners already read a zero value.
    m_moving = false;
    m_value = glm::vec2(0.0f);
    onMoveEnd.Invoke();
}

}  // namespace Engine
