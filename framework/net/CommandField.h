#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // The field with every NUL removed from both ends; inner NULs and spaces
    // stay. A view into `field`. Inline: every received message passes
    // here; commands are short, so the padding is skipped eight bytes at a
    // time from the end.
    static std::string_view Decode(std::span<const std::uint8_t> field) {
        std::size_t first = 0;
        std::size_t end = field.size();
        while (end >= 8) {
            std::uint64_t word;
            std::memcpy(&word, field.data() + end - 8, sizeof word);
            if (word != 0) break;
            end -= 8;
        }
        while (end > 0 && field[end - 1] == 0) --end;
        while (first < end && field[first] == 0) ++first;
        return {reinterpret_cast<const char*>(field.data()) + first, end - first};
    }
};

}  // namespace TesselFramework::Network
