#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD, so text
// from scripts never stops a measurement or an edit.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine
