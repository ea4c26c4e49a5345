#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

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

protected:
    void ReleaseContent() override;

private:
    struct Face;
    Font(std::string name, std::vector<std::uint8_t> bytes);

    std::vector<std::uint8_t> m_bytes;  // FreeType reads from these while the face lives
    std::unique_ptr<Face> m_face;
    std::string m_family;
    int m_unitsPerEm = 0;
    int m_ascender = 0;
    int m_descender = 0;
    int m_lineHeight = 0;
};

}  // namespace Engine
