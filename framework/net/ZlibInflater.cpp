/*
 * Turns one zlib stream into a byte vector of a size not known beforehand. Inflate drives zlib
 * through a fixed work buffer and appends each round's output, while InflateStream ties zlib's
 * state to the scope so that it is freed on return and on error. Failures after the length check
 * go through Fail, which attaches the result name and input offset to the exception.
 */
#include "framework/net/ZlibInflater.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <string>

#include "engine/core/Errors.h"

namespace TesselFramework::Network {

namespace {

const char* ResultName(int result) {
    switch (result) {
        case Z_NEED_DICT:
            return "Z_NEED_DICT";
        case Z_STREAM_ERROR:
            return "Z_STREAM_ERROR";
        case Z_DATA_ERROR:
            return "Z_DATA_ERROR";
        case Z_MEM_ERROR:
            return "Z_MEM_ERROR";
        case Z_BUF_ERROR:
            return "Z_BUF_ERROR";
        case Z_VERSION_ERROR:
            return "Z_VERSION_ERROR";
        case Z_ERRNO:
            return "Z_ERRNO";
        default:
            return "unknown";
    }
}

[[noreturn]] void Fail(const std::string& what, int result, std::size_t inputOffset) {
    Engine::IoError error("zlib inflate failed: " + what);
    error.AddData("zlibResult", ResultName(result));
    error.AddData("inputOffset", std::to_string(inputOffset));
    throw error;
}

// Owns the inflater state from a successful init to inflateEnd.
class InflateStream {
public:
    explicit InflateStream(std::span<const std::uint8_t> input) {
        // zlib counts its input in a uInt, so a longer span would be cut short by the cast below.
        if (input.size() > std::numeric_limits<uInt>::max()) {
            throw Engine::ArgumentError("zlib input of " + std::to_string(input.size()) +
                                        " bytes is too long");
        }
        m_z.next_in = const_cast<Bytef*>(input.data());
        m_z.avail_in = static_cast<uInt>(input.size());
        const int result = inflateInit(&m_z);
        // A throw here skips the destructor, so inflateEnd is not called on a state that was never
        // set up.
        if (result != Z_OK) Fail(m_z.msg ? m_z.msg : zError(result), result, 0);
    }
    ~InflateStream() { inflateEnd(&m_z); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream* operator->() { return &m_z; }
    z_stream* get() { return &m_z; }

private:
    // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream m_z{};
};

}  // namespace

std::vector<std::uint8_t> ZlibInflater::Inflate(std::span<const std::uint8_t> input) {
    InflateStream stream(input);
    // Input bytes zlib has taken so far: with 100 given and 30 still in avail_in, the offset is
    // 70.
    const auto consumed = [&] { return input.size() - stream->avail_in; };
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, WorkSize> work;
    for (;;) {
        stream->next_out = work.data();
        stream->avail_out = static_cast<uInt>(work.size());
        const int result = inflate(stream.get(), Z_NO_FLUSH);
        // Appended before the result is examined, since the call that ends the stream can also
        // deliver bytes. For a last round that leaves avail_out at 1144, 2048 - 1144 = 904 bytes
        // are kept.
        output.insert(output.end(), work.begin(), work.end() - stream->avail_out);
        if (result == Z_STREAM_END) return output;
        if (result == Z_OK) continue;
        // With a fresh work buffer, no progress can only mean the input ran out.
        if (result == Z_BUF_ERROR && stream->avail_in == 0) {
            Fail("the data ends before the zlib stream does", result, consumed());
        }
        // Also reached by Z_NEED_DICT, as no preset dictionary is supplied. zlib may leave msg
        // null, hence the general text from zError.
        Fail(stream->msg ? stream->msg : zError(result), result, consumed());
    }
}

}  // namespace TesselFramework::Network
