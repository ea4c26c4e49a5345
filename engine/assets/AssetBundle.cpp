/*
 * Loads assets from an opened catalog and caches them by key, so that repeated loads share
 * objects. Direct loads go through LoadRecord, which decodes and passes the result to Adopt;
 * background requests decode on their own thread and call Adopt when polled. Adopt resolves
 * references, which can lead back into LoadRecord here or in a dependency. A null m_catalog marks
 * an unloaded bundle throughout, and a list of raw pointers tracks the loaded ones.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Console.h"
#include "engine/host/FileBytes.h"

namespace Engine {

namespace {

// Loaded bundles, oldest first; main thread only.
std::vector<AssetBundle*>& LoadedBundles() {
    static std::vector<AssetBundle*> bundles;
    return bundles;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::shared_ptr<AssetCatalog> catalog)
    : Object(std::move(name)),
      m_catalog(std::move(catalog)),
      m_dependencies(m_catalog->GetIndex().GetDependencies()) {
    // The raw pointer does not keep the bundle alive; Unload takes it out again, at the latest
    // from the destructor.
    LoadedBundles().push_back(this);
}

// Hands assets still cached to the AssetStore; after an explicit Unload this does nothing.
AssetBundle::~AssetBundle() {
    Unload(false);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::shared_ptr<AssetCatalog> catalog,
                                               const std::string& path) {
    // The name is read before the catalog is moved away. Without one in the index,
    // "data/ui.bundle" gives "ui".
    std::string name = catalog->GetIndex().GetName();
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name), std::move(catalog)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    try {
        return Open(AssetCatalog::OpenArchive(ReadFileBytes(path)), path);
    } catch (const std::exception& e) {
        Console::Instance().Warning("AssetBundle: cannot load " + path + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    // The constructor is private to its friends, so std::make_shared could not call it.
    return std::shared_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest(path));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> list;
    // The lock fails for a bundle whose last owner is gone but whose destructor has not yet taken
    // it off the list; such a bundle is skipped.
    for (AssetBundle* bundle : LoadedBundles())
        if (auto held = bundle->weak_from_this().lock()) list.push_back(std::move(held));
    return list;
}

void AssetBundle::Warn(const std::string& text) const {
    Console::Instance().Warning("AssetBundle " + GetName() + ": " + text);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> keys;
    if (m_catalog)
        for (const auto& record : m_catalog->GetIndex().GetRecords()) keys.push_back(record.key);
    return keys;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> keys;
    if (m_catalog)
        for (const auto& record : m_catalog->GetIndex().GetRecords())
            if (record.type == AssetType::SceneAsset) keys.push_back(record.key);
    return keys;
}

bool AssetBundle::Contains(const std::string& key) const {
    return m_catalog && m_catalog->GetIndex().Find(key);
}

std::string AssetBundle::FindScene(const std::string& name) const {
    const AssetRecord* record = m_catalog ? m_catalog->GetIndex().FindScene(name) : nullptr;
    return record ? record->key : std::string();
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& key, AssetType type) {
    if (!m_catalog) {
        Warn("LoadAsset(" + key + ") after the bundle was unloaded");
        return nullptr;
    }
    const AssetRecord* record = m_catalog->GetIndex().Find(key);
    // Checked before decoding, so asking for the wrong type costs no decode and gives no warning.
    if (!record || !record->Provides(type)) return nullptr;
    return FindAsset(LoadRecord(*record), type);
}

AssetList AssetBundle::LoadAllAssets(AssetType type) {
    AssetList all;
    if (!m_catalog) {
        Warn("LoadAllAssets after the bundle was unloaded");
        return all;
    }
    for (const auto& record : m_catalog->GetIndex().GetRecords()) {
        if (record.Provides(type)) AppendAssets(all, LoadRecord(record), type);
    }
    return all;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& key, AssetType type) {
    std::vector<AssetRecord> records;
    const AssetRecord* record = m_catalog ? m_catalog->GetIndex().Find(key) : nullptr;
    if (!m_catalog) Warn("LoadAssetAsync(" + key + ") after the bundle was unloaded");
    if (record && record->Provides(type)) records.push_back(*record);
    // An unknown key or an unloaded bundle still gives a request, one with no records that ends
    // without assets. shared_from_this needs the bundle to be held by a shared_ptr, which Open
    // ensures.
    return std::shared_ptr<AssetBundleRequest>(
        new AssetBundleRequest(shared_from_this(), std::move(records), type, true));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(AssetType type) {
    std::vector<AssetRecord> records;
    if (!m_catalog) Warn("LoadAllAssetsAsync after the bundle was unloaded");
    if (m_catalog)
        for (const auto& record : m_catalog->GetIndex().GetRecords())
            if (record.Provides(type)) records.push_back(record);
    return std::shared_ptr<AssetBundleRequest>(
        new AssetBundleRequest(shared_from_this(), std::move(records), type, false));
}

AssetList AssetBundle::LoadRecord(const AssetRecord& record) {
    // An empty list counts as loaded too. A decode that throws caches nothing, so a later call
    // tries again.
    if (auto it = m_loaded.find(record.key); it != m_loaded.end()) return it->second;
    try {
        return Adopt(record, m_catalog->Decode(record));
    } catch (const std::exception& e) {
        Warn("cannot load " + record.key + ": " + e.what());
        return {};
    }
}

AssetList AssetBundle::Adopt(const AssetRecord& record, AssetList decoded) {
    // A direct load may have finished while a request was decoding the same key. The objects
    // cached first win and the new ones are dropped, so that a key keeps giving the same objects.
    if (auto it = m_loaded.find(record.key); it != m_loaded.end()) return it->second;
    // Cached before resolving, so a reference back to this key finds it.
    m_loaded.emplace(record.key, decoded);
    // Resolving may load further records and add them to m_loaded. The loop runs over the local
    // list, which shares its assets with the cached one, so those additions do not disturb it.
    const AssetLookup lookup = [this](const std::string& key) { return LookupReference(key); };
    for (auto& asset : decoded) asset->ResolveReferences(lookup);
    return decoded;
}

AssetList AssetBundle::LookupReference(const std::string& key) {
    if (const AssetRecord* record = m_catalog->GetIndex().Find(key)) return LoadRecord(*record);
    // These shared pointers also keep the other bundles alive during the search.
    auto loaded = GetAllLoadedAssetBundles();
    // Newest first: of two loaded dependencies that both hold the key, the one opened later is
    // used.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        AssetBundle& other = **it;
        if (&other == this || !other.Contains(key)) continue;
        if (std::find(m_dependencies.begin(), m_dependencies.end(), other.GetName()) == m_dependencies.end())
            continue;
        // Contains has just found the key, so Find is not null here. The other bundle caches the
        // objects and resolves their references through its own dependencies, not this bundle's.
        return other.LoadRecord(*other.m_catalog->GetIndex().Find(key));
    }
    return {};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Only the first call decides what becomes of the assets: Unload(true) after Unload(false)
    // destroys nothing.
    if (!m_catalog) return;
    for (auto& [key, list] : m_loaded)
        for (auto& asset : list) {
            if (unloadAllLoadedObjects)
                asset->Destroy();
            else
                AssetStore::Instance().Keep(asset);
        }
    m_loaded.clear();
    // Drops only this bundle's hold; a request still decoding has its own shared_ptr to the
    // catalog.
    m_catalog.reset();
    std::erase(LoadedBundles(), this);
}

}  // namespace Engine
