/*
 * Creates or replaces a file in binary mode, so that line ends are stored as given.
 */
#include "app/FileOutput.h"

#include <fstream>

#include "engine/core/Errors.h"

namespace TesselApp {

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too.
    if (!out) throw Engine::IoError("cannot write " + path.string());
}

}  // namespace TesselApp
