#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetType.h"

namespace Engine {

// One asset of an index: its key (the path loads name it by), its type, the
// entry holding its file and the record's own JSON (a texture's "sprites").
struct AssetRecord {
    std::string key;
    AssetType type = AssetType::TextAsset;
    std::string entry;
    nlohmann::json json = nlohmann::json::object();

    // The file name of the key without its folders and extension: the name
    // of the asset's main object.
    std::string AssetName() const;
    // True when loading the record can give an object of `type`.
    bool Provides(AssetType wanted) const;
};

// The index of a bundle ("index.json" in its archive) or of a built-in
// resources folder:
//   {"name": "ui", "dependencies": ["common"],
//    "assets": [{"key": "Assets/Res/ui/bg.png", "type": "Texture2D", "entry": "Assets/Res/ui/bg.png"}]}
// "type" defaults to the type of the key's extension and "entry" to the key.
class BundleIndex {
public:
    static constexpr const char* kEntryName = "index.json";

    // Raises FormatError for a document not of the form above, an unknown
    // type or a key given twice.
    static BundleIndex Parse(const std::vector<std::uint8_t>& bytes);
    nlohmann::json ToJson() const;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::vector<std::string>& GetDependencies() const { return m_dependencies; }
    void AddDependency(std::string name) { m_dependencies.push_back(std::move(name)); }

    const std::vector<AssetRecord>& GetRecords() const { return m_records; }
    // Raises ArgumentError for a key already present.
    void Add(AssetRecord record);
    const AssetRecord* Find(std::string_view key) const;
    // The scene whose key, key without "Assets/Res/"-style folders, or asset
    // name is `name`: "login", "scenes/login.scene" and the full key all
    // find Assets/Res/scenes/login.scene.
    const AssetRecord* FindScene(std::string_view name) const;

private:
    std::string m_name;
    std::vector<std::string> m_dependencies;
    std::vector<AssetRecord> m_records;
    std::map<std::string, size_t, std::less<>> m_byKey;
};

}  // namespace Engine
