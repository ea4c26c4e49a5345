#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Font.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIVertex.h"

namespace Engine {

// How a text is laid out: font, style, the box it is placed in (`size`,
// with its origin at `pivot`, in the box's local units) and whether it
// wraps at the box's width.
struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool richText = true;
    glm::vec4 color{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
};

// Lays a text out as quads, exactly four vertices (top left, top right,
// bottom right, bottom left) per UTF-16 unit of the text, so vertex 4 × i
// starts the character at position i. Characters that show nothing (spaces,
// line feeds, rich-text tags, characters the font lacks, the second half of
// a surrogate pair) get a quad collapsed to a point at the pen position.
//
// Lines break at line feeds and, when wrapping, before a word that would
// pass the width (at the last space; a word longer than the line breaks
// between characters), as Text measures. Every line is the font's line
// height at the label size apart, times lineSpacing. Lines below the box
// are kept, so indices stay whole.
//
// With rich text, these tags are hidden and style what follows them:
// <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, <b>, <i> (each closed by
// </name>), and <quad ... size=S ... width=W ... />, which reserves a box
// S × W wide and S high on the baseline in the quad of its "<". Any other
// text between "<" and ">" is shown as written.
class TextGenerator {
public:
    void Populate(const std::string& text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& GetVertices() const { return m_vertices; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int lineCount() const { return m_lineCount; }

private:
    std::vector<UIVertex> m_vertices;
    int m_lineCount = 0;
};

// The UTF-16 length of UTF-8 text: one unit per code point, two beyond the
// basic plane.
int Utf16Length(const std::string& text);

}  // namespace Engine
