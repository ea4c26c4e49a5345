#include "framework/net/BigEndianReader.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

std::uint8_t BigEndianReader::ReadByte() {
    return ReadExactly(1)[0];
}

std::int32_t BigEndianReader::ReadInt32() {
    std::uint32_t value = 0;
    for (std::uint8_t byte : ReadExactly(4)) value = (value << 8) | byte;
    return static_cast<std::int32_t>(value);
}

std::span<const std::uint8_t> BigEndianReader::ReadExactly(std::size_t count) {
    if (count > Remaining()) {
        throw Engine::IoError("Unable to read beyond the end of the data: " + std::to_string(count) +
                              " bytes wanted, " + std::to_string(Remaining()) + " left");
    }
    return ReadBytes(count);
}

std::span<const std::uint8_t> BigEndianReader::ReadBytes(std::size_t count) {
    const std::size_t n = std::min(count, Remaining());
    const auto bytes = m_bytes.subspan(m_position, n);
    m_position += n;
    return bytes;
}

}  // namespace TesselFramework::Network
