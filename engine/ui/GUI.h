#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GUIStyle {
    int fontSize = 14;
    glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool background = false;
};

// Immediate-mode drawing: OnGUI callbacks add draw commands during the
// frame's immediate-mode pass; the renderer draws them over the frame.
class GUI {
public:
    struct LabelCommand {
        Rect rect;  // screen pixels from the top left
        std::string text;
        GUIStyle style;
    };

    void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
    const std::vector<LabelCommand>& GetCommands() const { return m_commands; }
    void BeginFrame() { m_commands.clear(); }

private:
    std::vector<LabelCommand> m_commands;
};

}  // namespace Engine
