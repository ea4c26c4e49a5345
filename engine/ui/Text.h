#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

// A text label. Sizes come from the font's real glyph advances at the
// label's size and style: the preferred width is the widest line with no
// wrapping, the preferred height the lines after wrapping to the rect's
// width (when wrapping is on). A line is lineHeight × lineSpacing high,
// the last one lineHeight. Without a font every size is 0. Rich-text tags
// are measured as written.
//
// Its mesh is one quad of four vertices per UTF-16 unit of the text, laid
// out by TextGenerator (see there for lines, tags and what shows nothing).
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const char* ClassName() const override { return "Text"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the graphic's, "text", "font" (asset reference), "fontSize",
    // "fontStyle", "alignment", "lineSpacing", "horizontalOverflow",
    // "verticalOverflow", "supportRichText".
    void ReadFields(const ComponentFields& fields);

    const std::string& GetText() const { return m_text; }
    // The text the mesh is built from (a label that rewrites its text,
    // removing link markup say, shows something else than it was given).
    virtual const std::string& GetShownText() const { return m_text; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    void SetFont(std::shared_ptr<Font> font);

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;

    // The width of `text` on one line in this label's font, size and style.
    float MeasureWidth(const std::string& text) const;
    // The height of one line in pixels.
    float GetLineHeight() const;
    // The lines `text` breaks into at a width (no limit when width <= 0).
    std::vector<std::u32string> BreakLines(const std::string& text, float width) const;

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;

    // This label's layout settings for a box of `extents`, placed at its rect's pivot.
    TextGenerationSettings GetGenerationSettings(glm::vec2 extents) const;

protected:
    // Copies the settings of this class into `copy`.
    void CopyTextTo(Text& copy) const;
    void OnPopulateMesh(VertexHelper& vh) override;
    // The label's quads for `text` in place of its own.
    void PopulateTextMesh(const std::string& text, VertexHelper& vh) const;
    bool MeshSettingsChanged() const override;
    void RememberMeshSettings() override;

private:
    // What a mesh was built from, beside the text (which only changes through SetText).
    struct MeshSettings {
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.0f;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        bool supportRichText = false;
        bool operator==(const MeshSettings&) const = default;
    };
    MeshSettings CurrentMeshSettings() const;
    float Advance(char32_t ch) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    MeshSettings m_builtSettings;
};

}  // namespace Engine
