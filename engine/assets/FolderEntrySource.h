#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetEntrySource.h"

namespace Engine {

// The files below a folder, by '/'-separated relative path.
class FolderEntrySource : public AssetEntrySource {
public:
    explicit FolderEntrySource(std::string folder) : m_folder(std::move(folder)) {}

    // Raises ArgumentError for a path that leaves the folder.
    std::vector<std::uint8_t> Read(const std::string& entry) const override;
    // Every regular file below the folder, sorted; empty when there is no folder.
    std::vector<std::string> ListFiles() const;

private:
    std::string m_folder;
};

}  // namespace Engine
