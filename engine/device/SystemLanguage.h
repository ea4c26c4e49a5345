#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Device languages with the engine's values.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// "English", "ChineseSimplified", ...
const char* SystemLanguageName(SystemLanguage language);
// The language of a name as SystemLanguageName gives it; none for other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The language of a POSIX locale name ("zh_CN.UTF-8", "pt_BR", "de"):
// Chinese is simplified unless the region or script says otherwise (TW, HK,
// MO, Hant); "C" and "POSIX" are English; anything unknown is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The device language from the environment: the first entry of LANGUAGE,
// else LC_ALL, LC_MESSAGES, LANG (the first that is set and not empty);
// Unknown when none is.
SystemLanguage DetectSystemLanguage();

}  // namespace Engine
