#include "engine/input/Input.h"

namespace Engine {

void Input::PointerDown(glm::vec2 position) {
    m_pending.push_back({Kind::Down, position});
}

void Input::PointerMove(glm::vec2 position) {
    m_pending.push_back({Kind::Move, position});
}

void Input::PointerUp(glm::vec2 position) {
    m_pending.push_back({Kind::Up, position});
}

void Input::BeginFrame() {
    m_wentDown = false;
    m_wentUp = false;
    for (const Pending& p : m_pending) {
        m_position = p.position;
        m_seen = true;
        if (p.kind == Kind::Down && !m_held) {
            m_held = true;
            m_wentDown = true;
        } else if (p.kind == Kind::Up && m_held) {
            m_held = false;
            m_wentUp = true;
        }
    }
    m_pending.clear();
}

}  // namespace Engine
