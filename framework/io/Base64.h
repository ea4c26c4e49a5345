#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TesselFramework {

// Standard base64 with "=" padding, as the codecs exchange it with scripts.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Spaces, tabs and line breaks are ignored; any other malformed input
    // raises Engine::FormatError.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace TesselFramework
