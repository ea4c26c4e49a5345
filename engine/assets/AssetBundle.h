#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Object.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A bundle file opened for loading: a zip archive with an index (see
// docs/game-package.md). The bundle owns the assets loaded from it; loading
// the same key again gives the same objects. Unload(false) hands them over to
// the AssetStore, where they live until nothing else holds them and
// UnloadUnusedAssets runs; Unload(true) destroys them. Main thread only,
// apart from the background reads the requests do.
class AssetBundle : public Object, public std::enable_shared_from_this<AssetBundle> {
public:
    ~AssetBundle() override;

    // The bundle, or null with a console warning when the file is missing or
    // is not a whole bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Reads the file on a thread of its own.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Loaded bundles, oldest first. Bundles are not unique by name: loading a
    // file twice gives two bundles.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    bool IsLoaded() const { return m_catalog != nullptr; }
    // The names of the bundles whose assets this one's refer to (its index's).
    const std::vector<std::string>& GetDependencies() const { return m_dependencies; }
    // Asset keys in index order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    // Keys of the scene files (for a scene bundle).
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(const std::string& key) const;
    // The key of the scene named `name` (see BundleIndex::FindScene); empty when none.
    std::string FindScene(const std::string& name) const;

    // The first object of the asset with that key and type; null when the
    // bundle has none. A damaged entry gives null and a console warning.
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& key) {
        return AssetAs<T>(LoadAsset(key, T::kType));
    }
    // Every object of the bundle of that type, in index order.
    AssetList LoadAllAssets(AssetType type = AssetType::Any);
    // The same, decoding on a thread of its own.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& key,
                                                       AssetType type = AssetType::Any);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(AssetType type = AssetType::Any);

    // Releases the bundle. With `unloadAllLoadedObjects` every object loaded
    // from it is destroyed; without, they stay alive for those who hold them.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundleCreateRequest;
    friend class AssetBundleRequest;
    AssetBundle(std::string name, std::shared_ptr<AssetCatalog> catalog);
    // The loaded bundle for a catalog; `path` names it when its index does not.
    static std::shared_ptr<AssetBundle> Open(std::shared_ptr<AssetCatalog> catalog, const std::string& path);
    // A warning naming this bundle.
    void Warn(const std::string& text) const;

    // The objects of a record, decoded now unless loaded before.
    AssetList LoadRecord(const AssetRecord& record);
    // Takes decoded objects, unless the record was loaded meanwhile, and
    // resolves their references (a reference back to the record finds it).
    AssetList Adopt(const AssetRecord& record, AssetList decoded);
    // Objects of another key for a reference: this bundle first, then its
    // loaded dependencies.
    AssetList LookupReference(const std::string& key);

    std::shared_ptr<AssetCatalog> m_catalog;
    std::vector<std::string> m_dependencies;
    std::map<std::string, AssetList> m_loaded;
};

}  // namespace Engine
