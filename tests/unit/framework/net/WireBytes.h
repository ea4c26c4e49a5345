#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Message bytes built by hand, independently of the codec under test.
namespace TesselFramework::Network::WireBytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
inline Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}
// Big-endian, as on the wire.
inline Bytes Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}
// The command bytes zero-padded to 32.
inline Bytes Field(std::string_view command) {
    Bytes field = Text(command);
    field.resize(32, 0);
    return field;
}

}  // namespace TesselFramework::Network::WireBytes
