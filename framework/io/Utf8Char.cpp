/*
 * Decodes one UTF-8 character: the lead byte gives the length and the top bits, and continuation
 * bytes add six bits each. A broken rule returns the default value, a single invalid byte.
 */
#include "framework/io/Utf8Char.h"

namespace TesselFramework {

Utf8Char Utf8Char::At(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 could start only overlong forms, so the range begins at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() - pos < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {};
        // For E4 B8 AD, cp goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are ill-formed.
    if (cp < smallest || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {};
    return {cp, length, true};
}

}  // namespace TesselFramework
