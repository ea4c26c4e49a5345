/*
 * Converts hanzi to pinyin without an index: each character is encoded to GB2312 to see whether it
 * is a hanzi, then searched for in the rows of Allhz.
 */
#include "framework/io/ConvertHzToPz_Gb2312Linear.h"

#include "framework/io/Gb2312Encoding.h"
#include "framework/io/PinyinTable.h"
#include "framework/io/Utf8Char.h"

namespace TesselFramework {

std::optional<std::string> ConvertHzToPz_Gb2312Linear::Convert(std::optional<std::string_view> str) {
    if (!str) return std::nullopt;
    Gb2312Encoding gb2312;
    std::string result;
    for (std::size_t pos = 0; pos < str->size();) {
        const std::string_view character = str->substr(pos, Utf8Char::At(*str, pos).length);
        pos += character.size();
        std::string_view piece = character;
        if (Gb2312Encoding::IsHanziCode(gb2312.Encode(character))) {
            for (const PinyinRow& row : Allhz) {
                // A UTF-8 character cannot match in the middle of another, so this byte search
                // finds whole characters only.
                if (row.characters.find(character) != std::string_view::npos) {
                    piece = row.syllable;
                    break;
                }
            }
        }
        result += piece;
    }
    return result;
}

}  // namespace TesselFramework
