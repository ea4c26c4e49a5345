/*
 * Reads and lists the files below one folder by relative path.
 */
#include "engine/assets/FolderEntrySource.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"

namespace Engine {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FolderEntrySource::Read(const std::string& entry) const {
    // Normalising first folds inner ".." parts: "a/../b.png" reads b.png, while "a/../../b.png"
    // becomes "../b.png" and is refused.
    const fs::path relative = fs::path(entry).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        throw ArgumentError("'" + entry + "' is not a path inside the resources folder");
    return ReadFileBytes((fs::path(m_folder) / relative).string());
}

std::vector<std::string> FolderEntrySource::ListFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec)) return files;
    // An error while stepping lands in `ec` and ends the walk, keeping the files found so far.
    for (auto it = fs::recursive_directory_iterator(m_folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), m_folder, ec).generic_string());
    // Directory order is unspecified, so sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Engine
