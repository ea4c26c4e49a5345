#pragma once
#include <cstddef>
#include <string_view>

namespace TesselFramework {

// One character of a UTF-8 text. An ill-formed byte is a character of its own
// (length 1, not valid) so that callers can copy it through unchanged.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;

    // The character that starts at byte `pos` of `text` (pos < text.size()).
    static Utf8Char At(std::string_view text, std::size_t pos);
};

}  // namespace TesselFramework
