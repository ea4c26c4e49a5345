// The loading half of ResourceManager: synchronous and queued asynchronous
// loads of assets with their bundles' dependencies.
#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Errors.h"
#include "framework/log/Log.h"
#include "framework/resources/ResourceManager.h"

namespace TesselFramework {

namespace {

// Loads ask bundles for the asset name: the key with the resources root put back.
constexpr const char* kResourcesRoot = "Assets/Res/";

// AcquireBundle fills {0} with the group name and {1} with the bundle name, so a text passed to it
// must take its arguments in that order.
constexpr const char* kLoadError = "load asset error, moduleName:{0}, abName:{1} end";
constexpr const char* kLoadAllError = "load asset all error, moduleName:{0}, abName:{1}";

bool IsSceneKey(const std::string& assetName) {
    return assetName.ends_with(Engine::SceneAsset::kFileExtension);
}

// Calls a script callback once and lets it go, whether or not it raises.
template <class... Args>
void CallOnce(TesselLua::ScriptFunction& func, const Args&... args) {
    // The destructor also runs while an exception leaves Call, so the release happens on both ways
    // out. It works through a reference, so it is the caller's own variable that ends up empty.
    struct Releaser {
        TesselLua::ScriptFunction& func;
        ~Releaser() {
            func.Release();
            func = {};
        }
    } releaser{func};
    func.Call(args...);
}

// Marks the manager busy with one request for as long as its routine runs,
// including a routine stopped half-way.
class ServingScope {
public:
    ServingScope(bool& isLoading, std::shared_ptr<LoadAssetRequest>& slot,
                 std::shared_ptr<LoadAssetRequest> request)
        : m_isLoading(isLoading), m_slot(slot) {
        m_isLoading = true;
        m_slot = std::move(request);
    }
    ~ServingScope() {
        m_isLoading = false;
        m_slot = nullptr;
    }
    // A copy would clear the busy flag when it died, while the first scope's routine was still
    // running.
    ServingScope(const ServingScope&) = delete;
    ServingScope& operator=(const ServingScope&) = delete;

private:
    bool& m_isLoading;
    std::shared_ptr<LoadAssetRequest>& m_slot;
};

}  // namespace

// Gives the bundle only when it and its recorded direct dependencies are loaded. Null therefore
// means "something is still to load", not that the bundle itself is missing, which is why the
// loaders below check the bundle again before fetching it. Dependencies of dependencies are not
// looked at.
std::shared_ptr<Engine::AssetBundle> ResourceManager::GetLoadedAssetBundle(
    const AssetBundleInfo& bundle) const {
    if (!bundle.IsLoaded()) return nullptr;
    for (const std::string& dep : bundle.m_DepList) {
        // A dependency the manifest has no record of cannot be loaded; the
        // walks warn about it, and it does not make the bundle unusable.
        const auto it = m_ABMap.find(dep);
        if (it != m_ABMap.end() && !it->second->IsLoaded()) return nullptr;
    }
    return bundle.m_AssetBundle;
}

// Loads depth first, dependencies before the bundle that needs them. The caller must put abName in
// loadingAssets beforehand. With A needing B and B needing A, the set starts as {A} and B is
// added; inside B the name A is found and skipped, B loads, then A.
std::shared_ptr<Engine::AssetBundle> ResourceManager::OnLoadAssetBundle(const std::string& abName,
                                                                        NameSet& loadingAssets) {
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(abName);
    if (!info) return nullptr;
    for (const std::string& dep : info->m_DepList) {
        // Names stay in the set after their load, so a dependency reached a second time through
        // another branch is skipped here too.
        if (loadingAssets.contains(dep)) {
            Log::Instance().warnFormat("assetbundle loop depend abName:{0}, {1}", abName, dep);
            continue;
        }
        const std::shared_ptr<AssetBundleInfo> depInfo = GetAssetBundleInfo(dep);
        if (depInfo && !depInfo->IsLoaded()) {
            loadingAssets.insert(dep);
            OnLoadAssetBundle(dep, loadingAssets);
        }
    }
    // The bundle can already be loaded when only a dependency was missing; loading it again would
    // replace the copy that objects were handed out from.
    if (!info->IsLoaded())
        if (auto bundle = m_assetLoader.LoadAsset(info->m_BundleName))
            info->SetAssetBundle(std::move(bundle));
    // Null here means this bundle did not load. A dependency that failed leaves the result as it
    // is.
    return info->m_AssetBundle;
}

// The shared path of the synchronous loads: find the record, load what is missing, then count one
// use. Each successful call counts, also when the bundle was loaded before, so three loads by a
// group need three uses taken back.
std::shared_ptr<Engine::AssetBundle> ResourceManager::AcquireBundle(const std::string& groupName,
                                                                    const std::string& abName,
                                                                    std::string_view failure) {
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(abName);
    if (!info) return nullptr;
    std::shared_ptr<Engine::AssetBundle> bundle = GetLoadedAssetBundle(*info);
    if (!bundle) {
        NameSetLease loadingAssets(*this);
        loadingAssets->insert(abName);
        bundle = OnLoadAssetBundle(abName, *loadingAssets);
    }
    if (!bundle) {
        Log::Instance().warnFormat(failure, groupName, abName);
        return nullptr;
    }
    // Both counts go up together and only after success. UnloadAssetBundleByGroup later subtracts
    // the group's number from the bundle's, so raising one without the other would unload too
    // early or not at all.
    AddGroupAsset(groupName, abName);
    UpdateReferencedCount(abName);
    return bundle;
}

std::shared_ptr<Engine::Asset> ResourceManager::LoadAssetOfType(const std::string& groupName,
                                                                const std::string& assetName,
                                                                Engine::AssetType type) {
    const std::optional<std::string> abName = GetABName(assetName);
    if (!abName) return nullptr;
    const auto bundle = AcquireBundle(groupName, *abName, kLoadError);
    // The key "UI/Main.prefab" is asked for as "Assets/Res/UI/Main.prefab". The use is already
    // counted by now, whatever the bundle returns for that name.
    return bundle ? bundle->LoadAsset(kResourcesRoot + assetName, type) : nullptr;
}

Engine::AssetList ResourceManager::LoadAssetAll(const std::string& groupName, const std::string& assetName) {
    const std::optional<std::string> abName = GetABName(assetName);
    if (!abName) return {};
    Log::Instance().infoFormat("[rmgr]load asset all moduleName:{0}, abName:{1}", groupName, *abName);
    const auto bundle = AcquireBundle(groupName, *abName, kLoadAllError);
    return bundle ? bundle->LoadAllAssets() : Engine::AssetList{};
}

std::shared_ptr<Engine::ShaderVariantCollection> ResourceManager::LoadShaderVariants(
    const std::string& groupName, const std::string& assetName) {
    auto collection = LoadAsset<Engine::ShaderVariantCollection>(groupName, assetName);
    if (collection) {
        // Warming up happens before the collection is returned, so the caller pays for it inside
        // this call.
        collection->WarmUp();
        Log::Instance().infoFormat("svc warmed up,{0},{1}", assetName, collection->GetShaderCount());
    } else {
        Log::Instance().info("svc warmed up failed");
    }
    return collection;
}

std::shared_ptr<Engine::Sprite> ResourceManager::GetSpriteFromAtlas(const std::string& picName,
                                                                    const std::string& assetName) {
    const std::optional<std::string> abName = GetABName(assetName);
    if (!abName) return nullptr;
    Log::Instance().infoFormat("[rmgr]get sprite from atlas picName:{0}, abName:{1}", picName, *abName);
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(*abName);
    // Only searches a bundle that is already loaded: nothing is loaded and no use is counted here,
    // so the atlas must have been loaded before and must be kept in use by someone else.
    const auto bundle = info ? GetLoadedAssetBundle(*info) : nullptr;
    if (!bundle) return nullptr;
    for (const auto& asset : bundle->LoadAllAssets())
        if (asset->GetType() == Engine::AssetType::Sprite && asset->GetName() == picName)
            return Engine::AssetAs<Engine::Sprite>(asset);
    return nullptr;
}

std::shared_ptr<Engine::TemplateObject> ResourceManager::LoadResourceTemplate(const std::string& pathName) {
    // Comes from the engine's built-in resources, so no bundle is involved and no group or use
    // count changes.
    return Engine::BuiltinResources::Of(GetEngine()).Load<Engine::TemplateObject>(pathName);
}

// Adds the size of each asset's bundle, once per listed asset: two assets from one bundle add its
// size twice. Keys without a bundle or a record add nothing.
int32_t ResourceManager::CalcAssetsSize(const std::vector<std::string>& assets) {
    int64_t total = 0;
    for (const std::string& assetName : assets) {
        const std::optional<std::string> abName = GetABName(assetName);
        if (!abName) continue;
        if (const auto info = GetAssetBundleInfo(*abName)) total += info->fileSize + info->retainedSize;
    }
    // The total is kept in 64 bits so this check sees its real value. Three bundles of
    // 1,000,000,000 bytes make 3,000,000,000, above the limit of 2,147,483,647, and raise the
    // error instead of wrapping to a negative size.
    if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min())
        throw Engine::OverflowError("assets size of " + std::to_string(total) +
                                    " bytes does not fit a 32-bit integer");
    return static_cast<int32_t>(total);
}

// Only queues the request; DoAsyncLoad takes requests from the front, so they are served in the
// order they were added.
void ResourceManager::AddLoadABRequest(Engine::AssetType assetType, const std::string& groupName,
                                       const std::string& assetName, TesselLua::ScriptFunction func) {
    const std::optional<std::string> abName = GetABName(assetName);
    if (!abName) {
        // A key without a bundle is answered at once, inside this call and ahead of requests still
        // queued, so a script callback must be ready to run before the call returns.
        if (!func.IsNull()) CallOnce(func, nullptr, assetName);
        return;
    }
    Log::Instance().infoFormat("[rmgr]载入素材 模块名称：[{0}]   资源名称：[{1}]", groupName, *abName);
    auto request = std::make_shared<LoadAssetRequest>();
    request->m_AssetType = assetType;
    request->m_AssetName = assetName;
    request->m_LuaFunc = std::move(func);
    request->m_GroupName = groupName;
    request->m_ABName = *abName;
    m_LoadRequests.push_back(std::move(request));
}

void ResourceManager::DoAsyncLoad() {
    // One request at a time: the flag is raised by the ServingScope in OnLoadAssetAsync and drops
    // when that routine ends, which lets a later call take the next one.
    if (isLoading || m_LoadRequests.empty()) return;
    std::shared_ptr<LoadAssetRequest> request = std::move(m_LoadRequests.front());
    m_LoadRequests.pop_front();
    StartRoutine(OnLoadAssetAsync(std::move(request)));
}

Engine::Routine ResourceManager::OnLoadAssetAsync(std::shared_ptr<LoadAssetRequest> request) {
    // Lives in the routine's frame, so each early co_return below also frees the manager for the
    // next request.
    const ServingScope serving(isLoading, m_LoadingRequest, request);
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(request->m_ABName);
    if (!info) co_return;  // the manifest was read again since the request was queued
    std::shared_ptr<Engine::AssetBundle> bundle = GetLoadedAssetBundle(*info);
    // Counted before the first wait. If a loaded dependency has 1 use, it now has 2, and a release
    // by its other user during the load leaves 1 instead of unloading it under this request.
    AddGroupAsset(request->m_GroupName, request->m_ABName);
    UpdateReferencedCount(request->m_ABName);
    request->totalSize = info->fileSize + info->retainedSize;
    if (!bundle) {
        {
            NameSetLease loadingAssets(*this);
            loadingAssets->insert(request->m_ABName);
            co_await OnLoadAssetBundleAsync(request->m_ABName, *loadingAssets, request);
        }
        // Asked again from the records, since the awaited routine returns no bundle. This also
        // turns down a bundle whose recorded direct dependency did not load.
        bundle = GetLoadedAssetBundle(*info);
        if (!bundle) {
            Log::Instance().warnFormat("OnLoadAssetAsync error, abName:{0}", request->m_ABName);
            co_return;
        }
    }
    std::shared_ptr<Engine::Asset> asset;
    // For a scene, having the bundle loaded is the whole job: no asset is taken out of it and the
    // callback gets no arguments.
    const bool scene = IsSceneKey(request->m_AssetName);
    if (!scene) {
        const auto operation =
            bundle->LoadAssetAsync(kResourcesRoot + request->m_AssetName, request->m_AssetType);
        co_await *operation;
        asset = operation->GetAsset();
    }
    if (request->m_LuaFunc.IsNull()) co_return;
    // A script error is logged here and does not leave the routine. CallOnce has let the callback
    // go by then.
    try {
        if (scene)
            CallOnce(request->m_LuaFunc);
        else
            CallOnce(request->m_LuaFunc, asset, request->m_AssetName);
    } catch (const std::exception& e) {
        Log::Instance().errorFormat("async load asset {0}, call lua error", e, request->m_AssetName);
    }
}

// The waiting twin of OnLoadAssetBundle, with the same order and the same need for abName to be in
// the set. The name is held by value because the routine outlives the call expression; the set is
// held by reference, so the caller must keep it alive until the await ends.
Engine::Routine ResourceManager::OnLoadAssetBundleAsync(std::string abName, NameSet& loadingAssets,
                                                        std::shared_ptr<LoadAssetRequest> request) {
    const std::shared_ptr<AssetBundleInfo> info = GetAssetBundleInfo(abName);
    if (!info) co_return;
    for (const std::string& dep : info->m_DepList) {
        if (loadingAssets.contains(dep)) {
            Log::Instance().warnFormat("assetbundle loop depend abName:{0}, {1}", abName, dep);
            co_await Engine::NextFrame();
            continue;
        }
        const std::shared_ptr<AssetBundleInfo> depInfo = GetAssetBundleInfo(dep);
        if (!depInfo) continue;
        if (!depInfo->IsLoaded()) {
            loadingAssets.insert(dep);
            co_await OnLoadAssetBundleAsync(dep, loadingAssets, request);
        } else {
            // A loaded dependency counts towards progress at once; one that still has to load adds
            // its own size at the end of its routine.
            request->loadedSize += depInfo->fileSize;
        }
    }
    if (!info->IsLoaded()) {
        request->loadBundle = info;
        co_await m_assetLoader.LoadAssetAsync(info->m_BundleName, request);
        // A synchronous load may have loaded the bundle meanwhile: its copy
        // stays, since objects were handed out from it, and this one is dropped.
        if (!info->IsLoaded() && request->loadFileRequest)
            info->SetAssetBundle(request->loadFileRequest->GetAssetBundle());
    }
    request->loadedSize += info->fileSize;
}

}  // namespace TesselFramework
