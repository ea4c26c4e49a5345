/*
 * Serves package entries from a plain folder by joining each name to a root that the constructor
 * has checked, made absolute and normalised.
 */
#include "engine/host/FolderPackage.h"

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"

namespace Engine {

namespace fs = std::filesystem;

FolderPackage::FolderPackage(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw IoError("application package is not a folder: " + folder);
    m_root = fs::absolute(folder).lexically_normal().string();
    // A root of "/" is kept, as removing its only character would leave an empty path.
    if (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

bool FolderPackage::Exists(const std::string& entry) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(m_root) / entry, ec);
}

std::vector<std::uint8_t> FolderPackage::Read(const std::string& entry) const {
    return ReadFileBytes((fs::path(m_root) / entry).string());
}

}  // namespace Engine
