#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace TesselFramework::Network {

// Reads network-byte-order numbers from a byte range it does not own; the
// range must outlive the reader. Fixed-size reads past the end raise
// Engine::IoError and leave the position where it was. Inline: every
// received message goes through it on the socket threads.
class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t ReadByte() { return ReadExactly(1)[0]; }
    std::int32_t ReadInt32() {
        const auto b = ReadExactly(4);
        return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
    }
    // Exactly `count` bytes, or Engine::IoError when fewer remain.
    std::span<const std::uint8_t> ReadExactly(std::size_t count) {
        if (count > Remaining()) ThrowPastEnd(count);
        return ReadBytes(count);
    }
    // Up to `count` bytes: fewer when the range ends first.
    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        const std::size_t n = std::min(count, Remaining());
        const auto bytes = m_bytes.subspan(m_position, n);
        m_position += n;
        return bytes;
    }

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

private:
    [[noreturn]] void ThrowPastEnd(std::size_t count) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

}  // namespace TesselFramework::Network
