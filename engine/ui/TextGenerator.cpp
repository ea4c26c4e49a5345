/*
 * Turns UTF-8 text into quads in three passes. StyledUnits decodes the text and gives each UTF-16
 * unit its style, glyph and advance, BreakIntoLines cuts the unit list into lines, and Populate
 * places each line from the box, pivot and alignment. Tag characters stay in the list as hidden
 * units, and the lines cover it without gaps or overlaps, so writing one quad per unit in order
 * keeps vertex positions tied to text positions.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <regex>

#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

namespace {

// One UTF-16 unit of the text with what it draws.
struct Unit {
    char32_t ch = 0;
    // Set inside a tag and for the second half of a surrogate pair; such a unit keeps a zero
    // advance and no glyph.
    bool hidden = false;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    glm::u8vec4 color{255};
    std::optional<glm::vec2> box;  // a reserved quad-tag box
    float advance = 0.0f;
    CharacterInfo glyph;
    bool hasGlyph = false;
};

// The tags open at the current point of the text. Colours and sizes are stacks, so closing one
// brings back the value around it, while bold and italic need only a nesting depth. The four are
// independent, so tags of different kinds may close in any order.
struct Style {
    std::vector<glm::u8vec4> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

// Needs exactly "#" and 6 or 8 hex digits. With 6 the loop ends after blue and alpha stays 255:
// "#FF8000" gives (255, 128, 0, 255).
std::optional<glm::u8vec4> ParseHexColor(const std::string& value) {
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return std::nullopt;
    glm::u8vec4 color{255};
    for (size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + i * 2;
        // A pair counts only if both digits were consumed; "G0" or "0G" stops early and rejects
        // the whole colour.
        if (std::from_chars(first, first + 2, byte, 16).ptr != first + 2) return std::nullopt;
        color[static_cast<int>(i)] = static_cast<std::uint8_t>(byte);
    }
    return color;
}

// The whole string must be a number: "12" parses, while "12px" stops at the "p" and gives nothing.
std::optional<float> ParseNumber(const std::string& value) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

// Applies a tag (the text between "<" and ">") to the style; false when it
// is not a tag this generator knows, so it shows as text.
bool ApplyTag(const std::string& tag, Style& style, std::optional<glm::vec2>& quad) {
    // Static, so the pattern is compiled once. Size must come before width, with white space
    // between them. For "quad size=20 width=1.5 /" the box becomes 20 × 1.5 = 30 wide and 20 high.
    static const std::regex quadPattern(R"(^quad\b.*\bsize=(\d*\.?\d+)%?\s.*\bwidth=(\d*\.?\d+)%?\s*/$)");
    std::smatch match;
    if (std::regex_match(tag, match, quadPattern)) {
        const float size = ParseNumber(match[1].str()).value_or(0.0f);
        quad = glm::vec2(size * ParseNumber(match[2].str()).value_or(0.0f), size);
        return true;
    }
    // A closing tag with nothing open shows as text.
    auto pop = [](auto& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    };
    auto close = [](int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    };
    if (tag == "b" || tag == "i") {
        ++(tag == "b" ? style.bold : style.italic);
        return true;
    }
    if (tag == "/b") return close(style.bold);
    if (tag == "/i") return close(style.italic);
    if (tag == "/color") return pop(style.colors);
    if (tag == "/size") return pop(style.sizes);
    if (tag.starts_with("color=")) {
        const auto color = ParseHexColor(tag.substr(6));
        if (color) style.colors.push_back(*color);
        return color.has_value();
    }
    if (tag.starts_with("size=")) {
        const auto size = ParseNumber(tag.substr(5));
        // A fraction is cut off, so 18.7 is stored as 18; a size below 1 is refused and its tag
        // shows as text.
        if (size && *size >= 1.0f) style.sizes.push_back(static_cast<int>(*size));
        return size && *size >= 1.0f;
    }
    return false;
}

// Tags add to the base style and cannot take from it: an italic base inside a bold tag gives
// BoldAndItalic.
FontStyle StyleOf(FontStyle base, const Style& style) {
    const bool bold = style.bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    const bool italic = style.italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return bold && italic ? FontStyle::BoldAndItalic
           : bold         ? FontStyle::Bold
           : italic       ? FontStyle::Italic
                          : FontStyle::Normal;
}

// The text's units, styled, with their glyphs and advances.
std::vector<Unit> StyledUnits(const std::u32string& text, const TextGenerationSettings& settings) {
    std::vector<Unit> units;
    Style style;
    const glm::u8vec4 baseColor = ToColor32(settings.color);
    size_t hiddenUntil = 0;  // code points before this belong to a tag
    for (size_t i = 0; i < text.size(); ++i) {
        Unit unit;
        unit.ch = text[i];
        // A "<" inside a tag already accepted is not tried again. One that fails to open a tag
        // hides nothing, so in "a < b <b>" the first is shown and the second still starts a tag.
        if (settings.richText && text[i] == U'<' && i >= hiddenUntil) {
            const size_t close = text.find(U'>', i);
            std::optional<glm::vec2> quad;
            if (close != std::u32string::npos &&
                ApplyTag(EncodeUtf8(text.substr(i + 1, close - i - 1)), style, quad)) {
                hiddenUntil = close + 1;
                unit.box = quad;
            }
        }
        // For "<b>Hi" the "<" sets hiddenUntil to 3, which hides units 0 to 2. The "<" of a quad
        // tag is exempt because it carries the box.
        unit.hidden = i < hiddenUntil && !unit.box;
        unit.size = style.sizes.empty() ? settings.fontSize : style.sizes.back();
        unit.style = StyleOf(settings.fontStyle, style);
        unit.color = style.colors.empty() ? baseColor : style.colors.back();
        if (unit.box) {
            unit.advance = unit.box->x;
        } else if (!unit.hidden && unit.ch != U'\n') {
            settings.font->RequestCharacter(unit.ch, unit.size, unit.style);
            unit.hasGlyph = settings.font->GetCharacterInfo(unit.ch, unit.glyph, unit.size, unit.style);
            // A character without a glyph keeps advance 0, so it takes no room in the line.
            if (unit.hasGlyph) unit.advance = unit.glyph.advance;
        }
        units.push_back(unit);
        // A code point above 0xFFFF is two UTF-16 units. The empty second one keeps later quads at
        // their UTF-16 index.
        if (unit.ch > 0xFFFF) {
            Unit second;
            second.hidden = true;
            second.color = unit.color;
            units.push_back(second);
        }
    }
    return units;
}

// A half-open range of unit indices. A line feed, or the space at which a line wraps, belongs to
// the line it ends.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;  // without spaces at its end
};

// Fills each line as far as it goes; a width of 0 or less turns wrapping off. With advances of 10
// and width 45, "aa bb" overflows at the last "b" (40 + 10), so the line ends after the space and
// "bb" moves down. A line feed at the end of the text leaves an empty last line.
std::vector<Line> BreakIntoLines(const std::vector<Unit>& units, float width) {
    std::vector<Line> lines(1);
    float lineWidth = 0.0f;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.ch == U'\n') {
            lines.back().end = i + 1;
            lines.push_back({i + 1, i + 1, 0.0f});
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces may run past the edge, and units without advance never cause a break. Requiring
        // lineWidth above 0 lets a character wider than the box stay on its line instead of
        // leaving an empty one before it.
        if (width > 0.0f && lineWidth > 0.0f && unit.ch != U' ' && unit.advance > 0.0f &&
            lineWidth + unit.advance > width) {
            const size_t begin = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lines.back().end = begin;
            lines.push_back({begin, begin, 0.0f});
            lineWidth = 0.0f;
            // The units carried over from the broken word already count towards the new line. None
            // of them is a space, so lastSpace can be reset.
            for (size_t j = begin; j < i; ++j) lineWidth += units[j].advance;
            lastSpace = SIZE_MAX;
        }
        if (unit.ch == U' ') lastSpace = i;
        lineWidth += unit.advance;
    }
    lines.back().end = units.size();
    for (Line& line : lines) {
        float pen = 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) {
            pen += units[i].advance;
            // Inner spaces count once something visible follows them, so right and center
            // alignment ignore only those at the end.
            if (units[i].ch != U' ' && units[i].ch != U'\n' && units[i].advance > 0.0f) line.width = pen;
        }
    }
    return lines;
}

// Y points up, so the top corners take max.y and v = 1.
void AddQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, glm::u8vec4 color) {
    const glm::vec2 corners[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        UIVertex vertex;
        vertex.position = glm::vec3(corners[i], 0.0f);
        vertex.color = color;
        vertex.uv0 = uvs[i];
        out.push_back(vertex);
    }
}

}  // namespace

// Counts lead bytes without decoding, and a four-byte lead twice. For well-formed text this equals
// the number of units Populate lays out.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;
        if ((c & 0xF8) == 0xF0) ++units;
    }
    return units;
}

void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings) {
    m_vertices.clear();
    m_lineCount = 0;
    const Font* font = settings.font.get();
    // The vertices are already cleared, so an early return leaves an empty result rather than the
    // previous text. Units per em is a divisor below and must be positive.
    if (!font || font->GetUnitsPerEm() <= 0 || text.empty()) return;
    const std::vector<Unit> units = StyledUnits(DecodeUtf8(text), settings);
    const std::vector<Line> lines = BreakIntoLines(units, settings.wrap ? settings.size.x : 0.0f);
    m_lineCount = static_cast<int>(lines.size());

    const float scale = static_cast<float>(settings.fontSize) / static_cast<float>(font->GetUnitsPerEm());
    const float lineHeight = static_cast<float>(font->GetLineHeight()) * scale;
    const float pitch = lineHeight * settings.lineSpacing;
    const float ascender = static_cast<float>(font->GetAscender()) * scale;
    // Spacing applies only between lines: three lines of height 24 at spacing 1.5 take 24 + 2 × 36
    // = 96.
    const float blockHeight = lineHeight + pitch * static_cast<float>(lines.size() - 1);
    const glm::vec2 boxMin = -settings.pivot * settings.size;
    // The free height is shared out by the anchor. A box 100 high with pivot 0.5 and a block of
    // 40, anchored in the middle, gives -50 + 100 - 60 × 0.5 = 20, so the block spans 20 to -20.
    const float top =
        boxMin.y + settings.size.y - (settings.size.y - blockHeight) * AnchorFraction(settings.alignment, 1);

    m_vertices.reserve(units.size() * 4);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = top - pitch * static_cast<float>(l) - ascender;
        float pen = boxMin.x + (settings.size.x - line.width) * AnchorFraction(settings.alignment, 0);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Unit& unit = units[i];
            if (unit.box) {
                AddQuad(m_vertices, {pen, baseline}, {pen + unit.box->x, baseline + unit.box->y}, unit.color);
            } else if (unit.hasGlyph && unit.glyph.maxX > unit.glyph.minX) {
                const CharacterInfo& g = unit.glyph;
                AddQuad(m_vertices, {pen + g.minX, baseline + g.minY}, {pen + g.maxX, baseline + g.maxY},
                        unit.color);
            } else {
                AddQuad(m_vertices, {pen, baseline}, {pen, baseline}, unit.color);
            }
            pen += unit.advance;
        }
    }
}

}  // namespace Engine
