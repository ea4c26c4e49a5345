/*
 * Checks the conversion of hanzi to pinyin syllables in two implementations, one indexed and one a
 * linear scan, which have to agree. Fixed examples pin down the expected text for both. Two
 * broader tests then use the linear scan as the reference for the index, first on single GB2312
 * hanzi and then on one long text covering the Basic Multilingual Plane. A table test guards the
 * syllable order that the rows must keep.
 */
#include "framework/io/ConvertHzToPz_Gb2312.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "framework/io/ConvertHzToPz_Gb2312Linear.h"
#include "framework/io/Gb2312Encoding.h"
#include "framework/io/PinyinTable.h"

namespace TesselFramework {
namespace {

// Picks the sequence length from the range of the code point, then spreads its bits six at a time
// from the low end. U+4E2D takes the three-byte branch: 0xE0 | 4, 0x80 | 0x38, 0x80 | 0x2D, giving
// E4 B8 AD. Surrogates are not rejected here, so the caller has to skip them.
std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Every hanzi of GB2312 levels 1 and 2, in code order.
std::vector<std::string> Gb2312Hanzi() {
    Gb2312Encoding gb2312;
    std::vector<std::string> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string character = gb2312.Decode({code, 2});
            // A code without a character decodes to an empty string. The loops visit 72 * 94 =
            // 6768 codes, and five of them drop out here to leave the 6763 that the index test
            // asserts.
            if (!character.empty()) hanzi.push_back(std::move(character));
        }
    }
    return hanzi;
}

TEST(ConvertHzToPz_Gb2312Test, ConvertsExamples) {
    const std::pair<std::string, std::string> cases[] = {
        {"中国", "ZhongGuo"},
        {"中a国1", "ZhongaGuo1"},
        {"行", "Hang"},
        {"长", "Chang"},
        {"重", "Chong"},
        {"乐", "Le"},
        {"阿", "A"},
        {"國", "國"},  // traditional form, not in GB2312
        {"你好，世界！",
         "NiHao，Shi"
         "Jie！"},  // full-width punctuation is copied
        {"ひらがなカタカナ", "ひらがなカタカナ"},
        {"x😀y", "x😀y"},
        {"\xff中\xe4", "\xffZhong\xe4"},  // ill-formed bytes are copied
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ConvertHzToPz_Gb2312::Convert(input), expected);
        EXPECT_EQ(ConvertHzToPz_Gb2312Linear::Convert(input), expected);
    }
    EXPECT_EQ(ConvertHzToPz_Gb2312::Convert(std::nullopt), std::nullopt);
    EXPECT_EQ(ConvertHzToPz_Gb2312Linear::Convert(std::nullopt), std::nullopt);
}

TEST(ConvertHzToPz_Gb2312Test, TableKeepsSyllableOrder) {
    // Fatal on a mismatch, because front() and back() below need a table with rows in it.
    ASSERT_EQ(Allhz.size(), 475u);
    EXPECT_EQ(Allhz.front().syllable, "A");
    EXPECT_EQ(Allhz.back().syllable, "Zuo");
    // Comparing with >= finds the first neighbours that are not strictly ascending, so a repeated
    // syllable fails as well as a misplaced one.
    const auto unordered =
        std::adjacent_find(Allhz.begin(), Allhz.end(),
                           [](const PinyinRow& a, const PinyinRow& b) { return a.syllable >= b.syllable; });
    // The message is evaluated only when the check fails, and then the iterator points at a real
    // row, so end() is not dereferenced.
    EXPECT_EQ(unordered, Allhz.end()) << unordered->syllable;
    const std::string a(Allhz.front().characters);
    const std::set<std::string> expected = {"啊", "阿", "呵", "吖", "嗄", "腌", "锕", "錒"};
    std::set<std::string> actual;
    // The characters of this row take three bytes each in UTF-8, hence the step of three.
    for (std::size_t pos = 0; pos < a.size(); pos += 3) actual.insert(a.substr(pos, 3));
    EXPECT_EQ(actual, expected);
}

TEST(ConvertHzToPz_Gb2312Test, IndexAgreesWithLinearScanOnAllGb2312Hanzi) {
    const std::vector<std::string> hanzi = Gb2312Hanzi();
    ASSERT_EQ(hanzi.size(), 6763u);
    std::size_t converted = 0;
    for (const std::string& character : hanzi) {
        const auto indexed = ConvertHzToPz_Gb2312::Convert(character);
        ASSERT_EQ(indexed, ConvertHzToPz_Gb2312Linear::Convert(character)) << character;
        // A hanzi without a reading comes back unchanged, so a differing result counts as
        // converted.
        if (*indexed != character) ++converted;
    }
    // A handful of hanzi have only readings the syllable list lacks (Leng, Te, Reng, ...).
    EXPECT_GT(converted, 6740u);
}

TEST(ConvertHzToPz_Gb2312Test, IndexAgreesWithLinearScanOnWholeBmp) {
    std::string text;
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp) {
        // Surrogates have no valid UTF-8 form and are left out.
        if (cp < 0xD800 || cp > 0xDFFF) text += Utf8(cp);
    }
    // Two code points above the plane add the four-byte form, including the highest one in
    // Unicode.
    text += Utf8(0x20000) + Utf8(0x10FFFF);
    EXPECT_EQ(ConvertHzToPz_Gb2312::Convert(text), ConvertHzToPz_Gb2312Linear::Convert(text));
}

}  // namespace
}  // namespace TesselFramework
