/*
 * Opens a font from memory and answers questions about its characters through FreeType. Requests
 * and bitmaps go through LoadCharacter, which leaves the styled glyph in the face's single glyph
 * slot, and their results are kept in maps keyed by character, size and style. GetCharacterInfo
 * reads only what was requested before, while GetGlyphBitmap renders on first use. Calls that load
 * a glyph change the shared face even when const, so one font must not be used from two threads at
 * once.
 */
#include "engine/assets/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/Utf8.h"

namespace Engine {

// A library of its own per font: FreeType objects of one library must not be
// used from two threads, and fonts are decoded on loader threads.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face must go before the library that owns it. The null checks let a partly opened Face
    // clean up when FromBytes throws.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), m_bytes(std::move(bytes)) {}

// Defined here, where Face is complete. m_face is declared after m_bytes, so it is destroyed
// before the buffer it reads.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(bytes)));
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) throw FormatError("FreeType could not start");
    // The bytes already sit in m_bytes, because FreeType keeps reading this buffer instead of
    // copying it.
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

// Glyph index 0 is the font's missing glyph. After ReleaseContent there is no face and the answer
// is false, which also guards GetAdvance and LoadCharacter.
bool Font::HasCharacter(char32_t codePoint) const {
    return m_face && FT_Get_Char_Index(m_face->face, codePoint) != 0;
}

float Font::GetAdvance(char32_t codePoint, int pixelSize) const {
    if (!HasCharacter(codePoint) || pixelSize < 1) return 0.0f;
    if (FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return 0.0f;
    if (FT_Load_Char(m_face->face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return 0.0f;
    // FreeType gives advances in 1/64 pixel, so 640 means 10 pixels.
    return static_cast<float>(m_face->face->glyph->advance.x) / 64.0f;
}

// On success the glyph stays in the face's slot for GetGlyphBitmap to render; the next load
// overwrites it. `info` is written only after the loads have succeeded.
bool Font::LoadCharacter(char32_t ch, int size, FontStyle style, CharacterInfo& info) const {
    if (!HasCharacter(ch)) return false;
    if (FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    if (FT_Load_Char(m_face->face, ch, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
    const FT_GlyphSlot glyph = m_face->face->glyph;
    // Styling comes before the metrics are read, so a bold advance includes the added width.
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(glyph);
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(glyph);
    const FT_Glyph_Metrics& m = glyph->metrics;
    info.index = ch;
    info.size = size;
    info.style = style;
    info.advance = static_cast<float>(glyph->advance.x) / 64.0f;
    // Rounds outwards to keep partly covered edge pixels: a bearing of 100 and a width of 500 span
    // 1.56 to 9.375 pixels, giving minX 1 and maxX 10.
    info.minX = static_cast<int>(std::floor(m.horiBearingX / 64.0));
    info.maxX = static_cast<int>(std::ceil((m.horiBearingX + m.width) / 64.0));
    info.maxY = static_cast<int>(std::ceil(m.horiBearingY / 64.0));
    info.minY = static_cast<int>(std::floor((m.horiBearingY - m.height) / 64.0));
    return true;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    for (char32_t ch : DecodeUtf8(text)) RequestCharacter(ch, size, style);
}

void Font::RequestCharacter(char32_t ch, int size, FontStyle style) {
    if (!m_face) return;
    // Replaced before the key is built, so sizes 0 and 16 share one entry. The lookups do the
    // same.
    if (size <= 0) size = kDefaultSize;
    const CharacterKey key{ch, size, static_cast<int>(style)};
    if (m_characters.contains(key)) return;
    CharacterInfo info;
    if (LoadCharacter(ch, size, style, info)) m_characters.emplace(key, info);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    if (size <= 0) size = kDefaultSize;
    const auto found = m_characters.find(CharacterKey{ch, size, static_cast<int>(style)});
    if (found == m_characters.end()) return false;
    info = found->second;
    return true;
}

std::vector<CharacterInfo> Font::GetRequestedCharacters(char32_t ch) const {
    std::vector<CharacterInfo> found;
    // Keys sort by character, size, then style. Stored sizes are at least 1, so this bound comes
    // before the character's first entry and results run from small to large.
    for (auto it = m_characters.lower_bound(CharacterKey{ch, 0, 0});
         it != m_characters.end() && std::get<0>(it->first) == ch; ++it)
        found.push_back(it->second);
    return found;
}

const GlyphBitmap* Font::GetGlyphBitmap(char32_t ch, int size, FontStyle style) {
    if (!m_face) return nullptr;
    if (size <= 0) size = kDefaultSize;
    const CharacterKey key{ch, size, static_cast<int>(style)};
    if (const auto found = m_bitmaps.find(key); found != m_bitmaps.end()) return &found->second;
    CharacterInfo info;
    if (!LoadCharacter(ch, size, style, info)) return nullptr;
    GlyphBitmap bitmap;
    bitmap.width = info.maxX - info.minX;
    bitmap.height = info.maxY - info.minY;
    const FT_GlyphSlot glyph = m_face->face->glyph;
    // A glyph with an empty box, such as a space, is still cached, so callers get a non-null
    // bitmap with empty coverage.
    if (bitmap.width > 0 && bitmap.height > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
        // Shift the box's corner to the bitmap's origin so the bitmap covers the box exactly.
        FT_Outline_Translate(&glyph->outline, -info.minX * 64, -info.minY * 64);
        FT_Bitmap target{};
        target.rows = static_cast<unsigned>(bitmap.height);
        target.width = static_cast<unsigned>(bitmap.width);
        // A positive pitch puts the top row first, and its being equal to the width means no
        // padding: pixel (x, y) is at y * width + x.
        target.pitch = bitmap.width;
        target.buffer = bitmap.coverage.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Outline_Get_Bitmap(m_face->library, &glyph->outline, &target);
    }
    // Map entries do not move when others are added, so the pointer holds until ReleaseContent.
    return &m_bitmaps.emplace(key, std::move(bitmap)).first->second;
}

void Font::ReleaseContent() {
    m_characters.clear();
    m_bitmaps.clear();
    // The face is closed before its bytes are freed. Swapping with an empty vector gives the
    // memory back, where clear() would keep the capacity.
    m_face.reset();
    std::vector<std::uint8_t>().swap(m_bytes);
}

}  // namespace Engine
