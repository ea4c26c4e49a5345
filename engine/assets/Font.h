#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// The metrics of one character at a pixel size and style, in pixels.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    float advance = 0.0f;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // glyph box around the origin, y up
};

// A glyph's coverage as FreeType renders it, 0..255 per pixel, rows from the
// top, over exactly the glyph's box (CharacterInfo minX..maxX, minY..maxY).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// A TrueType or OpenType font, read with FreeType. Metrics are in font
// units unless a pixel size is given.
class Font : public Asset {
public:
    static constexpr AssetType kType = AssetType::Font;
    ~Font() override;

    // Raises FormatError when FreeType cannot read the bytes as a font.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    AssetType GetType() const override { return kType; }
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
    const std::string& GetFamilyName() const { return m_family; }
    int GetUnitsPerEm() const { return m_unitsPerEm; }
    int GetAscender() const { return m_ascender; }
    int GetDescender() const { return m_descender; }  // negative below the baseline
    int GetLineHeight() const { return m_lineHeight; }

    bool HasCharacter(char32_t codePoint) const;
    // Horizontal advance of the glyph at a pixel size, in pixels; 0 for a
    // character the font lacks.
    float GetAdvance(char32_t codePoint, int pixelSize) const;

    // Makes the characters of UTF-8 `text` available at a size and style,
    // as a glyph texture would hold them. Bold is synthesised (it widens
    // advances), italic slants without changing them.
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // The same for one character.
    void RequestCharacter(char32_t ch, int size = 0, FontStyle style = FontStyle::Normal);
    // The metrics of a character requested before at that size and style;
    // false (and `info` untouched) when it was not requested, or the font
    // lacks it. A size of 0 means the font's default size.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0,
                          FontStyle style = FontStyle::Normal) const;
    // Every size and style `ch` was requested at (and the font has it).
    std::vector<CharacterInfo> GetRequestedCharacters(char32_t ch) const;
    // The glyph rendered at a pixel size and style, kept until the font is
    // released; null when the font lacks the character. A size of 0 means
    // the default size.
    const GlyphBitmap* GetGlyphBitmap(char32_t ch, int size = 0, FontStyle style = FontStyle::Normal);

    // The size used where 0 is given.
    static constexpr int kDefaultSize = 16;

protected:
    void ReleaseContent() override;

private:
    struct Face;
    Font(std::string name, std::vector<std::uint8_t> bytes);
    bool LoadCharacter(char32_t ch, int size, FontStyle style, CharacterInfo& info) const;

    using CharacterKey = std::tuple<char32_t, int, int>;
    std::map<CharacterKey, CharacterInfo> m_characters;
    std::map<CharacterKey, GlyphBitmap> m_bitmaps;

    std::vector<std::uint8_t> m_bytes;  // FreeType reads from these while the face lives
    std::unique_ptr<Face> m_face;
    std::string m_family;
    int m_unitsPerEm = 0;
    int m_ascender = 0;
    int m_descender = 0;
    int m_lineHeight = 0;
};

}  // namespace Engine
