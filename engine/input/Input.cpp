/*
 * The feeding calls only append to a queue, and BeginFrame replays it in order into the state that
 * the getters read. That state therefore stays fixed until the next BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"

namespace Engine {

void Input::PointerDown(glm::vec2 position) {
    m_pending.push_back({Kind::Down, position, {}});
}

void Input::PointerMove(glm::vec2 position) {
    m_pending.push_back({Kind::Move, position, {}});
}

void Input::PointerUp(glm::vec2 position) {
    m_pending.push_back({Kind::Up, position, {}});
}

void Input::Scroll(glm::vec2 delta) {
    m_pending.push_back({Kind::Scroll, delta, {}});
}

void Input::KeyDown(std::string key) {
    m_pending.push_back({Kind::KeyDown, {}, std::move(key)});
}

void Input::KeyUp(std::string key) {
    m_pending.push_back({Kind::KeyUp, {}, std::move(key)});
}

void Input::BeginFrame() {
    // Clears what lasts one frame; the held button, held keys and pointer position carry over.
    m_wentDown = false;
    m_wentUp = false;
    m_keysDown.clear();
    m_keysUp.clear();
    m_scrollDelta = glm::vec2(0.0f);
    for (Pending& p : m_pending) {
        if (p.kind == Kind::Scroll) {
            // A scroll entry carries its turn in the position field, so it must skip the pointer
            // code below.
            m_scrollDelta += p.position;
            continue;
        }
        if (p.kind == Kind::KeyDown) {
            // A repeated press of a held key adds no second down event. The key is moved only
            // after insert has copied it.
            if (m_keysHeld.insert(p.key).second) m_keysDown.insert(std::move(p.key));
            continue;
        }
        if (p.kind == Kind::KeyUp) {
            // Releasing a key that is not held leaves no trace.
            if (m_keysHeld.erase(p.key) > 0) m_keysUp.insert(std::move(p.key));
            continue;
        }
        m_position = p.position;
        m_seen = true;
        // A press and release in one frame set both flags and end with the button up.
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

float Input::KeyPair(std::string_view negative, std::string_view negativeAlt, std::string_view positive,
                     std::string_view positiveAlt) const {
    const bool minus = GetKey(negative) || GetKey(negativeAlt);
    const bool plus = GetKey(positive) || GetKey(positiveAlt);
    // Opposite keys cancel: left and right together give 1 - 1 = 0.
    return static_cast<float>(plus) - static_cast<float>(minus);
}

float Input::GetAxis(std::string_view axisName) const {
    if (axisName == "Horizontal") return KeyPair("left", "a", "right", "d");
    if (axisName == "Vertical") return KeyPair("down", "s", "up", "w");
    throw ArgumentError("Input axis '" + std::string(axisName) + "' is not set up");
}

}  // namespace Engine
