/*
 * Queues each label as a draw command, in call order.
 */
#include "engine/ui/GUI.h"

namespace Engine {

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    m_commands.push_back({rect, text, style});
}

}  // namespace Engine
