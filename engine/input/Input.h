#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// The pointer (mouse or first touch) and the keyboard as the game sees them
// during a frame. What the player does arrives through the feeding calls
// (from the host, a control file or a test) and takes effect at the start of
// the next frame, in the order it happened: a press and a release within one
// frame both show, as they would on a device. Screen coordinates in pixels,
// the origin bottom left. Main thread only.
//
// Keys are named in lower case: "a".."z", "0".."9", "space", "up", "down",
// "left", "right", "return", "escape", ... (any name is accepted). The
// axes are digital, -1, 0 or 1 with no smoothing: "Horizontal" from
// "left"/"a" and "right"/"d", "Vertical" from "down"/"s" and "up"/"w".
class Input {
public:
    // Feeding.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // A turn of the scroll wheel at the pointer: y positive away from the
    // player (scrolls up), x to the right; turns within a frame add up.
    void Scroll(glm::vec2 delta);
    void KeyDown(std::string key);
    void KeyUp(std::string key);

    // Called by the engine at the start of a frame.
    void BeginFrame();

    glm::vec2 GetMousePosition() const { return m_position; }
    // Held down now.
    bool GetMouseButton() const { return m_held; }
    // Went down or up during the frame's input.
    bool GetMouseButtonDown() const { return m_wentDown; }
    bool GetMouseButtonUp() const { return m_wentUp; }
    // The same by button number: 0 is the pointer; the others are never pressed.
    bool GetMouseButton(int button) const { return button == 0 && m_held; }
    bool GetMouseButtonDown(int button) const { return button == 0 && m_wentDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && m_wentUp; }
    // The wheel's turn during the frame's input (zero when it did not turn).
    glm::vec2 GetMouseScrollDelta() const { return m_scrollDelta; }
    // True once any pointer input has arrived (a mouse that never moved has no position).
    bool HasPointer() const { return m_seen; }

    bool GetKey(std::string_view key) const { return m_keysHeld.contains(key); }
    bool GetKeyDown(std::string_view key) const { return m_keysDown.contains(key); }
    bool GetKeyUp(std::string_view key) const { return m_keysUp.contains(key); }
    // "Horizontal" or "Vertical"; any other name raises ArgumentError.
    float GetAxis(std::string_view axisName) const;
    float GetAxisRaw(std::string_view axisName) const { return GetAxis(axisName); }

private:
    enum class Kind { Down, Move, Up, Scroll, KeyDown, KeyUp };
    struct Pending {
        Kind kind;
        glm::vec2 position;  // or the wheel's turn
        std::string key;
    };
    using KeySet = std::set<std::string, std::less<>>;

    float KeyPair(std::string_view negative, std::string_view negativeAlt, std::string_view positive,
                  std::string_view positiveAlt) const;

    std::vector<Pending> m_pending;
    glm::vec2 m_position{0.0f, 0.0f};
    glm::vec2 m_scrollDelta{0.0f, 0.0f};
    bool m_held = false;
    bool m_wentDown = false;
    bool m_wentUp = false;
    bool m_seen = false;
    KeySet m_keysHeld;
    KeySet m_keysDown;
    KeySet m_keysUp;
};

}  // namespace Engine
