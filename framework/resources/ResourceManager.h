#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/Shader.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "framework/core/TesselManager.h"
#include "framework/resources/AssetBundleInfo.h"
#include "framework/resources/AssetLoader.h"
#include "framework/resources/LoadAssetRequest.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class AssetBundle;
}

namespace TesselFramework {

// Finds, loads and counts asset bundles. The manifest "StreamingAssets.xml"
// names every bundle, its dependencies and its assets; loads take asset keys
// (the asset's path without "Assets/Res/"), load the asset's bundle and the
// bundles it depends on first, and count the use per bundle and per group.
// A bundle whose count drops to zero is unloaded at once, after its alive
// time, or never. Main thread only. See docs/resources.md.
class ResourceManager : public TesselManager {
public:
    using NameSet = std::unordered_set<std::string>;
    using GroupMap = std::map<std::string, std::map<std::string, int32_t>>;
    using RecordList = std::vector<std::shared_ptr<AssetBundleInfo>>;

    const char* ClassName() const override { return "ResourceManager"; }

    // ---- manifest and lookups

    // Appends the data, writable and expansion-file folders to the file
    // search paths, fills the name-set pool and calls initOK before
    // returning. The manifest is not read here; scripts call InitResources.
    void Initialize(const std::string& manifestName, const std::function<void()>& initOK);
    // Reads "StreamingAssets.xml" and rebuilds every record: loaded bundles
    // are first brought to a count of zero (unloaded, put on the delayed
    // list, or kept, by their alive times), then the maps are read anew. A
    // missing manifest logs an error and changes nothing; a malformed one
    // raises, leaving in the maps what was read before the fault.
    void InitResources();
    // The text of a file found along the search paths under its hashed name.
    std::optional<std::string> LoadText(const std::string& fileName);
    // The bundle holding an asset key; none with a warning.
    std::optional<std::string> GetABName(const std::string& assetName);
    // The record of a bundle; null with a warning.
    std::shared_ptr<AssetBundleInfo> GetAssetBundleInfo(const std::string& abName);
    // Adds the bundles of manifest text to the maps, then calls okAction.
    // Raises Engine::FormatError for text that is not a manifest,
    // Engine::OverflowError for a size beyond 64 bits and
    // Engine::ArgumentError for an asset key given twice or an asset name
    // shorter than "Assets/Res/".
    void InitConfig(const std::string& content, const std::function<void()>& okAction);

    // ---- synchronous loads: the object of that type, or null

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& groupName, const std::string& assetName) {
        return Engine::AssetAs<T>(LoadAssetOfType(groupName, assetName, T::kType));
    }
    std::shared_ptr<Engine::TemplateObject> LoadTemplate(const std::string& groupName,
                                                         const std::string& assetName) {
        return LoadAsset<Engine::TemplateObject>(groupName, assetName);
    }
    std::shared_ptr<Engine::TemplateObject> LoadScene(const std::string& groupName,
                                                      const std::string& assetName) {
        return LoadAsset<Engine::TemplateObject>(groupName, assetName);
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& groupName, const std::string& assetName) {
        return LoadAsset<Engine::Sprite>(groupName, assetName);
    }
    std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& groupName,
                                                   const std::string& assetName) {
        return LoadAsset<Engine::Texture2D>(groupName, assetName);
    }
    std::shared_ptr<Engine::RenderTexture> LoadRenderTexture(const std::string& groupName,
                                                             const std::string& assetName) {
        return LoadAsset<Engine::RenderTexture>(groupName, assetName);
    }
    std::shared_ptr<Engine::Material> LoadMaterial(const std::string& groupName,
                                                   const std::string& assetName) {
        return LoadAsset<Engine::Material>(groupName, assetName);
    }
    std::shared_ptr<Engine::Shader> LoadShader(const std::string& groupName, const std::string& assetName) {
        return LoadAsset<Engine::Shader>(groupName, assetName);
    }
    // Loads the collection and warms it up (every listed variant prepared).
    std::shared_ptr<Engine::ShaderVariantCollection> LoadShaderVariants(const std::string& groupName,
                                                                        const std::string& assetName);
    std::shared_ptr<Engine::AudioClip> LoadAudio(const std::string& groupName, const std::string& assetName) {
        return LoadAsset<Engine::AudioClip>(groupName, assetName);
    }
    std::shared_ptr<Engine::Font> LoadFont(const std::string& groupName, const std::string& assetName) {
        return LoadAsset<Engine::Font>(groupName, assetName);
    }
    std::shared_ptr<Engine::Mesh> LoadMesh(const std::string& groupName, const std::string& assetName) {
        return LoadAsset<Engine::Mesh>(groupName, assetName);
    }
    // Every object of the asset's bundle.
    Engine::AssetList LoadAllAsset(const std::string& groupName, const std::string& assetName) {
        return LoadAssetAll(groupName, assetName);
    }
    Engine::AssetList LoadAssetAll(const std::string& groupName, const std::string& assetName);
    // Loads and counts an atlas bundle for GetSpriteFromAtlas.
    void LoadAtlasAsset(const std::string& groupName, const std::string& assetName) {
        LoadAssetAll(groupName, assetName);
    }
    // The sprite named picName in the already loaded bundle of the asset
    // key; loads nothing and counts nothing.
    std::shared_ptr<Engine::Sprite> GetSpriteFromAtlas(const std::string& picName,
                                                       const std::string& assetName);
    // A template from the built-in resources packaged with the game; no
    // bundles, no counting.
    std::shared_ptr<Engine::TemplateObject> LoadResourceTemplate(const std::string& pathName);
    // fileSize + retainedSize of the bundle of each key found, once per key.
    // Engine::OverflowError when the sum does not fit 32 bits.
    int32_t CalcAssetsSize(const std::vector<std::string>& assets);

    // ---- asynchronous loads: func(asset, assetName) once loaded (asset nil
    // when the bundle has none of the type), func(nil, assetName) at once
    // for a key not in the manifest, func() for a scene bundle's key, no
    // call when the bundle fails to load.

    template <class T>
    void LoadAssetAsync(const std::string& groupName, const std::string& assetName,
                        TesselLua::ScriptFunction func) {
        AddLoadABRequest(T::kType, groupName, assetName, std::move(func));
    }
    void LoadTemplateAsync(const std::string& groupName, const std::string& assetName,
                           TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::TemplateObject>(groupName, assetName, std::move(func));
    }
    void LoadSceneAsync(const std::string& groupName, const std::string& assetName,
                        TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::TemplateObject>(groupName, assetName, std::move(func));
    }
    void LoadSpriteAsync(const std::string& groupName, const std::string& assetName,
                         TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::Sprite>(groupName, assetName, std::move(func));
    }
    void LoadTextureAsync(const std::string& groupName, const std::string& assetName,
                          TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::Texture2D>(groupName, assetName, std::move(func));
    }
    void LoadMaterialAsync(const std::string& groupName, const std::string& assetName,
                           TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::Material>(groupName, assetName, std::move(func));
    }
    void LoadShaderAsync(const std::string& groupName, const std::string& assetName,
                         TesselLua::ScriptFunction func) {
        LoadAssetAsync<Engine::Shader>(groupName, assetName, std::move(func));
    }
    // Queues a request for the asset key, or calls func(nil, assetName) at
    // once when the key is not in the manifest.
    void AddLoadABRequest(Engine::AssetType assetType, const std::string& groupName,
                          const std::string& assetName, TesselLua::ScriptFunction func);
    // The request being served, or null.
    const std::shared_ptr<LoadAssetRequest>& LoadingRequest() const { return m_LoadingRequest; }
    bool IsLoading() const { return isLoading; }
    size_t QueuedRequestCount() const { return m_LoadRequests.size(); }

    // ---- releases

    // Releases one use of the bundle and of every bundle it depends on.
    void UnloadAssetBundle(const std::string& abName, bool unloadAllLoadObject);
    // Releases every use the group recorded, 5 seconds later, destroying
    // the loaded objects.
    void UnloadAssetBundleByGroup(const std::string& groupName) { UnloadAssetBundleByGroup(groupName, true); }
    void UnloadAssetBundleByGroup(const std::string& groupName, bool unloadAllLoadObject) {
        UnloadAssetBundleByGroup(groupName, unloadAllLoadObject, true, kGroupReleaseDelay);
    }
    // With useRoutine the releases run delaySecs of game time later (the
    // next frame for 0); the group is gone when the call returns either way.
    void UnloadAssetBundleByGroup(const std::string& groupName, bool unloadAllLoadObject, bool useRoutine,
                                  float delaySecs);
    // Sets the alive time of the asset's bundle and every bundle it depends on.
    void SetAssetAliveTime(const std::string& assetName, int aliveMinute);
    // Releases every loaded object that nothing references any more.
    void UnloadUnusedAssets();

    // Framework-side views of the state.
    const GroupMap& GroupAssetBundles() const { return m_GroupAssetBundle; }
    const RecordList& DelayClearList() const { return delayClearList; }

    static constexpr float kGroupReleaseDelay = 5.0f;

protected:
    // The per-frame pass: delayed unloads, then the request queue.
    void Update() override;

private:
    // A name set from the pool, given back when the lease ends.
    class NameSetLease {
    public:
        explicit NameSetLease(ResourceManager& owner) : m_owner(owner), m_set(owner.GetHashSet()) {}
        ~NameSetLease() { m_owner.ReturnHashSet(std::move(m_set)); }
        NameSetLease(const NameSetLease&) = delete;
        NameSetLease& operator=(const NameSetLease&) = delete;
        NameSet& operator*() { return m_set; }
        NameSet* operator->() { return &m_set; }

    private:
        ResourceManager& m_owner;
        NameSet m_set;
    };

    // Name-set pool for the dependency walks.
    NameSet GetHashSet();
    void ReturnHashSet(NameSet set);
    void InitHashSetPool();

    // Visits abName and, depth first in list order, the bundles it depends
    // on, each name once per `visited`; names without a record are skipped
    // with the lookup warning. `enter(record)` does the work; when it
    // returns false the record is not marked and its dependencies are not
    // visited. Without `recursive` only abName is visited.
    template <class Enter>
    void WalkDependencies(const std::string& abName, NameSet& visited, bool recursive, Enter&& enter);

    // ---- loading (ResourceManagerLoad.cpp)
    std::shared_ptr<Engine::Asset> LoadAssetOfType(const std::string& groupName, const std::string& assetName,
                                                   Engine::AssetType type);
    // The loaded bundle of abName with its dependencies, and the use
    // counted; null, with `failure` warned, when it cannot be loaded.
    std::shared_ptr<Engine::AssetBundle> AcquireBundle(const std::string& groupName,
                                                       const std::string& abName, std::string_view failure);
    // The record's bundle when it and the records of its direct
    // dependencies are loaded.
    std::shared_ptr<Engine::AssetBundle> GetLoadedAssetBundle(const AssetBundleInfo& bundle) const;
    std::shared_ptr<Engine::AssetBundle> OnLoadAssetBundle(const std::string& abName, NameSet& loadingAssets);
    void DoAsyncLoad();
    Engine::Routine OnLoadAssetAsync(std::shared_ptr<LoadAssetRequest> request);
    Engine::Routine OnLoadAssetBundleAsync(std::string abName, NameSet& loadingAssets,
                                           std::shared_ptr<LoadAssetRequest> request);

    // ---- counting and releasing (ResourceManagerRelease.cpp)
    void AddGroupAsset(const std::string& groupName, const std::string& abName);
    void UpdateReferencedCount(const std::string& abName);
    // Lowers the count of a loaded bundle (and with `recursive` of its
    // loaded dependencies) by cutCount, once per name in keySet, unloading
    // or listing those that reach zero by their alive times.
    void UnloadAssetBundle(const std::string& abName, bool unloadAllLoadObject, bool recursive,
                           NameSet& keySet, int32_t cutCount);
    Engine::Routine UnloadAssetBundleRoutine(std::string groupName, std::string abName,
                                             bool unloadAllLoadObject, bool recursive, int32_t cutCount,
                                             float delaySecs);
    void DoDelayUnload();

    std::deque<std::shared_ptr<LoadAssetRequest>> m_LoadRequests;
    GroupMap m_GroupAssetBundle;
    bool isLoading = false;
    std::shared_ptr<LoadAssetRequest> m_LoadingRequest;
    AssetLoader m_assetLoader;
    std::map<std::string, std::string> m_FileABMap;
    std::map<std::string, std::shared_ptr<AssetBundleInfo>> m_ABMap;
    std::vector<NameSet> hashSetPoolStack;
    RecordList delayClearList;
    // Records a manifest read dropped while their bundles stay loaded for
    // good (negative alive time): held so the bundles are not released.
    RecordList keptAfterRebuild;
};

template <class Enter>
void ResourceManager::WalkDependencies(const std::string& abName, NameSet& visited, bool recursive,
                                       Enter&& enter) {
    if (visited.contains(abName)) return;
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(abName);
    if (!info || !enter(info)) return;
    visited.insert(abName);
    if (!recursive) return;
    for (const std::string& dep : info->m_DepList) WalkDependencies(dep, visited, recursive, enter);
}

}  // namespace TesselFramework
