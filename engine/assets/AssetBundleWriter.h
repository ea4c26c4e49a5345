#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/assets/BundleIndex.h"

namespace Engine {

// Writes bundle files: a zip archive with "index.json" and every asset's
// file stored under its key, so that any zip tool shows the assets as they
// were given. PNG files are stored as they are; everything else is deflated.
class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName);

    void AddDependency(std::string bundleName);
    // Adds an asset file. Without a type it takes the type of the key's
    // extension; `record` adds members to its index record (a texture's
    // "sprites"). Raises ArgumentError for a key given twice, the key
    // "index.json", the type Sprite or Any, or a record that is not a JSON object.
    void AddAsset(const std::string& key, std::vector<std::uint8_t> bytes, std::optional<AssetType> type = {},
                  nlohmann::json record = nlohmann::json::object());

    const BundleIndex& GetIndex() const { return m_index; }
    // Writes the archive, replacing `path`; raises IoError when it cannot be written.
    void Save(const std::string& path) const;

private:
    BundleIndex m_index;
    std::vector<std::vector<std::uint8_t>> m_files;  // in index order
};

}  // namespace Engine
