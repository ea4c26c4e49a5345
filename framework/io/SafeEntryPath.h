#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace TesselFramework {

// Where the archive entry `name` lands under the folder `root`: none when
// the name is absolute or climbs above `root` with "..". Both '/' and '\'
// count as separators here, so names written on Windows cannot climb either.
// The test is on the names alone: links already inside `root` are trusted.
std::optional<std::filesystem::path> SafeEntryPath(const std::filesystem::path& root, std::string_view name);

}  // namespace TesselFramework
