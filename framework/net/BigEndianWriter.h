#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace TesselFramework::Network {

// Appends numbers in network byte order (most significant byte first) to a
// growable buffer that the writer owns.
class BigEndianWriter {
public:
    void WriteByte(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteInt16(std::int16_t value) { WriteUnsigned(static_cast<std::uint16_t>(value)); }
    void WriteUInt16(std::uint16_t value) { WriteUnsigned(value); }
    void WriteInt32(std::int32_t value) { WriteUnsigned(static_cast<std::uint32_t>(value)); }
    void WriteInt64(std::int64_t value) { WriteUnsigned(static_cast<std::uint64_t>(value)); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBytes(std::span<const std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    // The bytes of the text as they are: no length prefix, no terminator.
    void WriteString(std::string_view text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    template <typename Unsigned>
    void WriteUnsigned(Unsigned value) {
        for (int shift = 8 * (static_cast<int>(sizeof(Unsigned)) - 1); shift >= 0; shift -= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace TesselFramework::Network
