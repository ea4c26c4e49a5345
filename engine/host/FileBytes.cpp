#include "engine/host/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

// Reads the whole file in one call sized from the file, not byte by byte.
template <class Buffer>
Buffer ReadWhole(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw IoError("no such file: " + path);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw IoError("cannot open " + path + ": " + std::strerror(errno));
    const std::streamoff size = in.tellg();
    if (size < 0) throw IoError("cannot read " + path);
    Buffer bytes(static_cast<size_t>(size), 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that changed size meanwhile keeps what was really read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) throw IoError("cannot read " + path);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

std::string ReadFileText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

}  // namespace Engine
