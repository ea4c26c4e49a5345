/*
 * Measures text, breaks it into lines for layout, and feeds the label's settings to a
 * TextGenerator to build its quads. Measuring and line breaking sum glyph advances taken from the
 * font at the current size and style, while the mesh comes from the generator alone. Replacing the
 * text or font marks the vertices dirty; the public style fields have no setters, so a stored
 * snapshot is compared to notice their changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Engine {

std::unique_ptr<Component> Text::Clone() const {
    auto copy = std::make_unique<Text>();
    CopyTextTo(*copy);
    return copy;
}

// Kept apart from Clone so that a derived label can fill its own copy. The remembered mesh
// settings are not copied.
void Text::CopyTextTo(Text& copy) const {
    CopyGraphicTo(copy);
    copy.m_text = m_text;
    copy.m_font = m_font;
    copy.fontSize = fontSize;
    copy.fontStyle = fontStyle;
    copy.alignment = alignment;
    copy.lineSpacing = lineSpacing;
    copy.horizontalOverflow = horizontalOverflow;
    copy.verticalOverflow = verticalOverflow;
    copy.supportRichText = supportRichText;
}

void Text::ReadFields(const ComponentFields& fields) {
    Graphic::ReadFields(fields);
    m_text = fields.Get("text", m_text);
    // A font that is absent or not found leaves the current one in place.
    if (auto font = fields.GetAsset<Font>("font")) m_font = std::move(font);
    fontSize = fields.Get("fontSize", fontSize);
    fontStyle =
        static_cast<FontStyle>(std::clamp(fields.Get("fontStyle", static_cast<int>(fontStyle)), 0, 3));
    alignment =
        static_cast<TextAnchor>(std::clamp(fields.Get("alignment", static_cast<int>(alignment)), 0, 8));
    lineSpacing = fields.Get("lineSpacing", lineSpacing);
    // Unlike style and alignment, a missing overflow field resets to 0, which is Wrap here and
    // Truncate below, rather than keeping the current value.
    horizontalOverflow =
        static_cast<HorizontalWrapMode>(std::clamp(fields.Get("horizontalOverflow", 0), 0, 1));
    verticalOverflow = static_cast<VerticalWrapMode>(std::clamp(fields.Get("verticalOverflow", 0), 0, 1));
    supportRichText = fields.Get("supportRichText", supportRichText);
}

void Text::SetText(std::string text) {
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    SetVerticesDirty();
}

TextGenerationSettings Text::GetGenerationSettings(glm::vec2 extents) const {
    TextGenerationSettings settings;
    settings.font = m_font;
    settings.fontSize = fontSize;
    settings.fontStyle = fontStyle;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.richText = supportRichText;
    settings.color = color;
    settings.size = extents;
    const RectTransform* rect = GetRectTransform();
    // Without a rect the text is placed about the centre of its box.
    settings.pivot = rect ? rect->GetPivot() : glm::vec2(0.5f);
    return settings;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    PopulateTextMesh(m_text, vh);
}

void Text::PopulateTextMesh(const std::string& text, VertexHelper& vh) const {
    const RectTransform* rect = GetRectTransform();
    TextGenerator generator;
    generator.Populate(text, GetGenerationSettings(rect ? rect->GetSize() : glm::vec2(0.0f)));
    const std::vector<UIVertex>& vertices = generator.GetVertices();
    // Testing i + 3 rather than subtracting from the size keeps an empty list from wrapping
    // around, and skips an incomplete last quad.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
        vh.AddUIVertexQuad({vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 3]});
}

Text::MeshSettings Text::CurrentMeshSettings() const {
    // The values are listed in the order MeshSettings declares them; a new field must be added at
    // the same place in both.
    return {fontSize, fontStyle, alignment, lineSpacing, horizontalOverflow, supportRichText};
}

bool Text::MeshSettingsChanged() const {
    return CurrentMeshSettings() != m_builtSettings;
}

// Until this first runs, the snapshot holds font size 0, so a label with the default size of 14
// counts as changed.
void Text::RememberMeshSettings() {
    m_builtSettings = CurrentMeshSettings();
}

// Needs a font, which the callers check, and characters already requested at this size and style.
// A character the font has no information for adds no width.
float Text::Advance(char32_t ch) const {
    CharacterInfo info;
    return m_font->GetCharacterInfo(ch, info, fontSize, fontStyle) ? info.advance : 0.0f;
}

float Text::MeasureWidth(const std::string& text) const {
    if (!m_font) return 0.0f;
    m_font->RequestCharactersInTexture(text, fontSize, fontStyle);
    float width = 0.0f;
    for (char32_t ch : DecodeUtf8(text)) width += Advance(ch);
    return width;
}

float Text::GetLineHeight() const {
    if (!m_font || m_font->GetUnitsPerEm() <= 0) return 0.0f;
    // Scales font units to the label's size: a line height of 1200 at 1000 units per em and size
    // 20 gives 24.
    return static_cast<float>(m_font->GetLineHeight()) * fontSize / m_font->GetUnitsPerEm();
}

std::vector<std::u32string> Text::BreakLines(const std::string& text, float width) const {
    // Starts with one empty line, so the result is never empty, even for empty text or no font.
    // GetPreferredHeight relies on this when it subtracts 1 from the count.
    std::vector<std::u32string> lines(1);
    if (!m_font) return lines;
    m_font->RequestCharactersInTexture(text, fontSize, fontStyle);
    float lineWidth = 0.0f;
    size_t lastSpace = std::u32string::npos;  // in the current line
    for (char32_t ch : DecodeUtf8(text)) {
        if (ch == U'\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            lastSpace = std::u32string::npos;
            continue;
        }
        std::u32string& line = lines.back();
        const float advance = Advance(ch);
        // A space never starts a break, so trailing spaces may run past the width. A character
        // wider than the whole width still goes on an empty line instead of leaving blank lines
        // behind.
        if (width > 0.0f && !line.empty() && ch != U' ' && lineWidth + advance > width) {
            // Break after the last space when there is one, else before this character.
            std::u32string carried;
            if (lastSpace != std::u32string::npos) {
                // With a width of 50 and advances of 10, "ab cdef" overflows at e: "cd" is carried
                // over, the line is cut to "ab", and the space is dropped.
                carried = line.substr(lastSpace + 1);
                line.erase(lastSpace);
            }
            // This may move the lines in memory, so `line` must not be used afterwards; the last
            // line is fetched again below.
            lines.push_back(carried);
            lineWidth = 0.0f;
            for (char32_t c : carried) lineWidth += Advance(c);
            lastSpace = std::u32string::npos;
        }
        std::u32string& current = lines.back();
        // Recorded before the character is added, so it is the index of the space itself.
        if (ch == U' ') lastSpace = current.size();
        current.push_back(ch);
        lineWidth += advance;
    }
    return lines;
}

float Text::GetPreferredWidth() const {
    if (!m_font || m_text.empty()) return 0.0f;
    float widest = 0.0f;
    // A width of 0 turns wrapping off, so only newlines split the text. BreakLines also requests
    // the characters that Advance looks up here.
    for (const std::u32string& line : BreakLines(m_text, 0.0f)) {
        float width = 0.0f;
        for (char32_t ch : line) width += Advance(ch);
        widest = std::max(widest, width);
    }
    return widest;
}

float Text::GetPreferredHeight() const {
    if (!m_font || m_text.empty()) return 0.0f;
    const RectTransform* rect = GetRectTransform();
    const float width = horizontalOverflow == HorizontalWrapMode::Wrap && rect ? rect->GetSize().x : 0.0f;
    const size_t count = BreakLines(m_text, width).size();
    // Line spacing applies to every line but the last: 3 lines of height 24 at spacing 1.5 give 24
    // * (1 + 2 * 1.5) = 96.
    return GetLineHeight() * (1.0f + static_cast<float>(count - 1) * lineSpacing);
}

}  // namespace Engine
