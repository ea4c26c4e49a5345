#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// The pointer (mouse or first touch) as the game sees it during a frame.
// What the player does arrives through the feeding calls (from the host,
// a control file or a test) and takes effect at the start of the next
// frame, in the order it happened: a press and a release within one frame
// both show, as they would on a device. Screen coordinates in pixels, the
// origin bottom left. Main thread only.
class Input {
public:
    // Feeding.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);

    // Called by the engine at the start of a frame.
    void BeginFrame();

    glm::vec2 GetMousePosition() const { return m_position; }
    // Held down now.
    bool GetMouseButton() const { return m_held; }
    // Went down or up during the frame's input.
    bool GetMouseButtonDown() const { return m_wentDown; }
    bool GetMouseButtonUp() const { return m_wentUp; }
    // True once any pointer input has arrived (a mouse that never moved has no position).
    bool HasPointer() const { return m_seen; }

private:
    enum class Kind { Down, Move, Up };
    struct Pending {
        Kind kind;
        glm::vec2 position;
    };

    std::vector<Pending> m_pending;
    glm::vec2 m_position{0.0f, 0.0f};
    bool m_held = false;
    bool m_wentDown = false;
    bool m_wentUp = false;
    bool m_seen = false;
};

}  // namespace Engine
