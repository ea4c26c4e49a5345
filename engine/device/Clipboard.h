#pragma once
#include <string>

namespace Engine {

// The system clipboard's text. Headless there is no desktop clipboard, so
// the text lives in this process (shared by its engines, any thread).
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

}  // namespace Engine
