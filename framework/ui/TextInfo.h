#pragma once
#include <string>

#include <glm/vec4.hpp>

namespace TesselFramework {

class LabelInfo;

// One run of equally styled text. A zero colour and a zero size mean "not
// set": the widget's defaults fill them.
class TextInfo {
public:
    TextInfo() = default;
    explicit TextInfo(std::string text) : Text(std::move(text)) {}

    // Applies one tag: "color" with "#RRGGBB" or "#RRGGBBAA", "size" with a
    // decimal integer, "u". Anything else, or a value that does not parse,
    // changes nothing.
    void AddAttribute(const LabelInfo& label);
    void AddDefaultAttribute(int fontSize, const glm::vec4& color);

    std::string Text;
    glm::vec4 Color{0.0f};
    int FontSize = 0;
    bool UnderLine = false;
};

}  // namespace TesselFramework
