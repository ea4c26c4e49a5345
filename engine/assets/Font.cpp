#include "engine/assets/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Errors.h"

namespace Engine {

// A library of its own per font: FreeType objects of one library must not be
// used from two threads, and fonts are decoded on loader threads.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), m_bytes(std::move(bytes)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(bytes)));
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) throw FormatError("FreeType could not start");
    if (FT_New_Memory_Face(face->library, font->m_bytes.data(), static_cast<FT_Long>(font->m_bytes.size()), 0,
                           &face->face) != 0)
        throw FormatError("not a font file FreeType can read");
    const FT_Face f = face->face;
    font->m_family = f->family_name ? f->family_name : "";
    font->m_unitsPerEm = f->units_per_EM;
    font->m_ascender = f->ascender;
    font->m_descender = f->descender;
    font->m_lineHeight = f->height;
    font->m_face = std::move(face);
    return font;
}

bool Font::HasCharacter(char32_t codePoint) const {
    return m_face && FT_Get_Char_Index(m_face->face, codePoint) != 0;
}

float Font::GetAdvance(char32_t codePoint, int pixelSize) const {
    if (!HasCharacter(codePoint) || pixelSize < 1) return 0.0f;
    if (FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return 0.0f;
    if (FT_Load_Char(m_face->face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return 0.0f;
    return static_cast<float>(m_face->face->glyph->advance.x) / 64.0f;
}

void Font::ReleaseContent() {
    m_face.reset();
    std::vector<std::uint8_t>().swap(m_bytes);
}

}  // namespace Engine
