#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace TesselFramework::Network {

// Inflates one zlib stream (RFC 1950: header, deflate data, Adler-32 trailer;
// not raw deflate, not gzip). Bytes after the end of the stream are ignored.
class ZlibInflater {
public:
    static constexpr std::size_t WorkSize = 2048;

    // Raises Engine::IoError, with the zlib result and input offset as data
    // entries, on a bad header, corrupt data, a checksum mismatch, or input
    // that ends before the stream does (an empty input included).
    static std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> input);
};

}  // namespace TesselFramework::Network
