/*
 * Turns markup tags into the style of one text run. AddAttribute reads a tag's value through
 * strict parsers that return nothing on bad input, and AddDefaultAttribute then fills in whatever
 * still has its zero value.
 */
#include "framework/ui/TextInfo.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "framework/ui/LabelInfo.h"

namespace TesselFramework {

namespace {

// Needs at least two characters in `digits`. Both must be consumed, so "1G" is refused although
// its first digit parses.
std::optional<float> HexByte(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    if (error != std::errc() || end != digits.data() + 2) return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}

// "#RRGGBB" or "#RRGGBBAA"; the first character is not looked at.
std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    // Reads one pair per channel. "#FF8000" gives red 1, green about 0.502 and blue 0, and alpha
    // keeps its initial 1.
    for (std::size_t i = 0; 1 + 2 * i < value.size(); ++i) {
        const auto channel = HexByte(value.substr(1 + 2 * i, 2));
        if (!channel) return std::nullopt;
        color[static_cast<int>(i)] = *channel;
    }
    return color;
}

// A decimal integer, optionally signed, with surrounding white space.
std::optional<int> ParseInt(std::string_view value) {
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus.
    if (value.starts_with('+')) value.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be used, so "12px" is refused rather than read as 12.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

}  // namespace

void TextInfo::AddAttribute(const LabelInfo& label) {
    const std::string name = label.LowerName();
    // A tag without a value becomes an empty view, which both parsers reject.
    const std::string_view value =
        label.LabelValue() ? std::string_view(*label.LabelValue()) : std::string_view();
    if (name == "color") {
        if (const auto color = ParseColor(value)) Color = *color;
    } else if (name == "size") {
        if (const auto size = ParseInt(value)) FontSize = *size;
    } else if (name == "u") {
        UnderLine = true;
    }
}

void TextInfo::AddDefaultAttribute(int fontSize, const glm::vec4& color) {
    // Zero doubles as the unset mark, so a tag that asks for size 0 or for "#00000000" gets the
    // default as well.
    if (FontSize == 0) FontSize = fontSize;
    if (Color == glm::vec4(0.0f)) Color = color;
}

}  // namespace TesselFramework
