#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The whole content of a regular file; raises IoError when it is missing,
// not a file or unreadable.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// The same, as a string of bytes.
std::string ReadFileText(const std::string& path);

}  // namespace Engine
