#pragma once
#include <string>
#include <string_view>

namespace TesselFramework::Http {

// ASCII-only text helpers for protocol words (methods, header names, schemes).
char LowerAscii(char c);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Without leading and trailing spaces, tabs, CR and LF.
std::string_view TrimSpaces(std::string_view text);

}  // namespace TesselFramework::Http
