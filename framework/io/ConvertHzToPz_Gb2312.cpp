/*
 * Replaces the hanzi of a UTF-8 string with pinyin through an array indexed by code point. At
 * first use the index decodes the two-byte GB2312 codes to learn which code points count as hanzi,
 * then walks Allhz once to note a row for each. Convert steps through its input character by
 * character, takes the syllable from that row, and copies whatever has none. The index is not
 * changed after it is built, so calls share it without a lock.
 */
#include "framework/io/ConvertHzToPz_Gb2312.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/io/Gb2312Encoding.h"
#include "framework/io/PinyinTable.h"
#include "framework/io/Utf8Char.h"

namespace TesselFramework {

namespace {

// The first row of every GB2312 hanzi, by code point: the answer the row scan
// of ConvertHzToPz_Gb2312Linear gives, computed in one pass over the table.
class HanziIndex {
public:
    HanziIndex() {
        Gb2312Encoding gb2312;
        std::vector<char32_t> hanzi;
        for (int lead = 0xB0; lead <= 0xF7; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::string character = gb2312.Decode({code, 2});
                if (!character.empty()) hanzi.push_back(Utf8Char::At(character, 0).codePoint);
            }
        }
        const auto [lowest, highest] = std::minmax_element(hanzi.begin(), hanzi.end());
        m_first = *lowest;
        // One slot for each code point from lowest to highest, both included, hence the + 1.
        m_rows.assign(*highest - *lowest + 1, kCopy);
        std::vector<bool> isHanzi(m_rows.size());
        // The range also holds code points outside GB2312; without this mark, one listed in Allhz
        // would be converted instead of copied.
        for (char32_t cp : hanzi) isHanzi[cp - m_first] = true;

        for (std::size_t row = 0; row < Allhz.size(); ++row) {
            const std::string_view characters = Allhz[row].characters;
            for (std::size_t pos = 0; pos < characters.size();) {
                const Utf8Char character = Utf8Char::At(characters, pos);
                pos += character.length;
                // A code point below m_first wraps round here, so the range tests must come before
                // slot is used as an index.
                const std::size_t slot = character.codePoint - m_first;
                // Only an unset slot is written: a character listed in rows 5 and 9 keeps 5.
                if (character.codePoint >= m_first && slot < m_rows.size() && isHanzi[slot] &&
                    m_rows[slot] == kCopy)
                    m_rows[slot] = static_cast<std::int16_t>(row);
            }
        }
    }

    // The syllable of a character, or none when it is copied unchanged.
    const std::string_view* Find(const Utf8Char& character) const {
        if (!character.valid || character.codePoint < m_first) return nullptr;
        const std::size_t slot = character.codePoint - m_first;
        if (slot >= m_rows.size() || m_rows[slot] == kCopy) return nullptr;
        return &Allhz[static_cast<std::size_t>(m_rows[slot])].syllable;
    }

private:
    static constexpr std::int16_t kCopy = -1;
    char32_t m_first = 0;
    std::vector<std::int16_t> m_rows;
};

// Built at first use; a missing GB2312 raises here and again on the next call.
const HanziIndex& Index() {
    static const HanziIndex index;
    return index;
}

}  // namespace

std::optional<std::string> ConvertHzToPz_Gb2312::Convert(std::optional<std::string_view> str) {
    if (!str) return std::nullopt;
    const HanziIndex& index = Index();
    std::string result;
    result.reserve(str->size() * 2);
    for (std::size_t pos = 0; pos < str->size();) {
        const Utf8Char character = Utf8Char::At(*str, pos);
        const std::string_view* syllable = index.Find(character);
        // Copying the input bytes, not a re-encoded code point, lets invalid UTF-8 through
        // unchanged.
        result += syllable ? *syllable : str->substr(pos, character.length);
        pos += character.length;
    }
    return result;
}

}  // namespace TesselFramework
