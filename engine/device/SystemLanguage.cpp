/*
 * Maps between language values, their names and POSIX locale names, and finds the device language
 * from the environment. Detection picks one locale string and hands it to LanguageFromLocale,
 * which lowercases it, splits off the language code and looks that up in a table, with Chinese
 * handled apart. The name functions use a second table indexed by the enum's numeric value.
 * Nothing is cached, so each detection reads the environment again.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Engine {

namespace {

// The position of a name is its enum value, so the order must follow the enum exactly: Hindi is 43
// and comes after Unknown at 42. A new language needs its name at the matching index and the array
// size raised.
constexpr std::array<const char*, 44> kNames{"Afrikaans",
                                             "Arabic",
                                             "Basque",
                                             "Belarusian",
                                             "Bulgarian",
                                             "Catalan",
                                             "Chinese",
                                             "Czech",
                                             "Danish",
                                             "Dutch",
                                             "English",
                                             "Estonian",
                                             "Faroese",
                                             "Finnish",
                                             "French",
                                             "German",
                                             "Greek",
                                             "Hebrew",
                                             "Hungarian",
                                             "Icelandic",
                                             "Indonesian",
                                             "Italian",
                                             "Japanese",
                                             "Korean",
                                             "Latvian",
                                             "Lithuanian",
                                             "Norwegian",
                                             "Polish",
                                             "Portuguese",
                                             "Romanian",
                                             "Russian",
                                             "SerboCroatian",
                                             "Slovak",
                                             "Slovenian",
                                             "Spanish",
                                             "Swedish",
                                             "Thai",
                                             "Turkish",
                                             "Ukrainian",
                                             "Vietnamese",
                                             "ChineseSimplified",
                                             "ChineseTraditional",
                                             "Unknown",
                                             "Hindi"};

// ISO 639-1 codes (and the older ones glibc still knows) of each language.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view text) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Takes the already lowercased remainder of the locale, separator included: "_tw.utf-8" and
// "-hant" give traditional, while "_cn.utf-8" or an empty remainder gives simplified.
SystemLanguage ChineseOf(const std::string& rest) {
    for (const char* traditional : {"tw", "hk", "mo", "hant"})
        if (rest.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge index here, so the one bound check covers both ends.
    const auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

// The match is exact and case-sensitive. The text "Unknown" yields the Unknown value, which
// differs from the empty result for text that names no language.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// For "pt_BR.UTF-8" the lowered text is "pt_br.utf-8", the first separator is at 2, the code is
// "pt" and the rest "_br.utf-8", which gives Portuguese.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    const std::string text = Lower(locale);
    // Tested before the split, and with the dot, so that "C.UTF-8" counts as English while "ca_ES"
    // goes on to the table and becomes Catalan.
    if (text == "c" || text == "posix" || text.starts_with("c.")) return SystemLanguage::English;
    const size_t end = text.find_first_of("_-.@");
    const std::string code = text.substr(0, end);
    // Without a separator, as in "de", the code is the whole text; substr would throw if given
    // npos as its start, hence the check.
    const std::string rest = end == std::string::npos ? std::string() : text.substr(end);
    // Chinese has no table row because its code alone does not settle the script. The plain
    // Chinese value is never returned from here.
    if (code == "zh") return ChineseOf(rest);
    for (const auto& [iso, language] : kCodes)
        if (code == iso) return language;
    return SystemLanguage::Unknown;
}

// The first variable that is set and not empty decides, even when its language is not recognised:
// an unlisted code in LC_ALL gives Unknown, and LANG is not tried.
SystemLanguage DetectSystemLanguage() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        const std::string_view all(list);
        // For "de:en" only "de" is used; without a colon, find returns npos and the whole text is
        // taken.
        return LanguageFromLocale(all.substr(0, all.find(':')));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

}  // namespace Engine
