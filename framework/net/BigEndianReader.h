#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace TesselFramework::Network {

// Reads network-byte-order numbers from a byte range it does not own; the
// range must outlive the reader. Fixed-size reads past the end raise
// Engine::IoError and leave the position where it was.
class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    // Exactly `count` bytes, or Engine::IoError when fewer remain.
    std::span<const std::uint8_t> ReadExactly(std::size_t count);
    // Up to `count` bytes: fewer when the range ends first.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

}  // namespace TesselFramework::Network
