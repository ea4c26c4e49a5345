#pragma once
#include <filesystem>
#include <string_view>

namespace TesselApp {

// Writes `bytes` as the whole file at `path`; IoError naming the file when
// it cannot.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace TesselApp
