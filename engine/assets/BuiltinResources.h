#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetCatalog.h"

namespace Engine {

class Engine;

// Assets packaged with the game in a plain folder, loaded by their path
// below it, with or without the extension ("ui/atlas" finds ui/atlas.png).
// The folder may hold an "index.json" of the bundle-index form (keys are the
// relative paths) to give types or sprite lists; files it does not list get
// the type of their extension. Loaded objects stay in the AssetStore while
// anyone holds them, and loading the same path again meanwhile gives the same
// objects. Main thread only.
class BuiltinResources {
public:
    static constexpr const char* kFolderName = "Resources";

    // The built-in resources of the engine's game package: the folder
    // "Resources" in its data path, opened on first use.
    static BuiltinResources& Of(Engine& engine);

    // A missing folder gives empty resources; a damaged index.json a console
    // warning, and then the files by their extensions.
    explicit BuiltinResources(std::string folder);

    const std::string& GetFolder() const { return m_folder; }
    const BundleIndex& GetIndex() const { return m_catalog->GetIndex(); }

    // The first object of the first file at `path` that has one of the type;
    // null when there is none.
    std::shared_ptr<Asset> Load(std::string_view path, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return AssetAs<T>(Load(path, T::kType));
    }
    // Every object of the type of the file at `path`, or of every file below
    // the folder `path` (the whole folder for an empty path).
    AssetList LoadAll(std::string_view path, AssetType type = AssetType::Any);
    // The objects of one record of the index.
    AssetList LoadRecord(const AssetRecord& record);

private:
    std::string m_folder;
    std::unique_ptr<AssetCatalog> m_catalog;
    std::map<std::string, std::vector<std::weak_ptr<Asset>>> m_loaded;
};

}  // namespace Engine
