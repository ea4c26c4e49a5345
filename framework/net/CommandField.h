#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace TesselFramework::Network {

// The fixed 32-byte command name at the head of every message: the UTF-8
// bytes, zero-padded. Commands are never truncated.
class CommandField {
public:
    static constexpr std::size_t Size = 32;
    using Bytes = std::array<std::uint8_t, Size>;

    // Raises Engine::ArgumentError when the command is longer than Size bytes.
    static Bytes Encode(std::string_view command);
    // The field with every NUL removed from both ends; inner NULs and spaces stay.
    static std::string Decode(std::span<const std::uint8_t> field);
};

}  // namespace TesselFramework::Network
