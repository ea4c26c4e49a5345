// Script surface of the resource manager: loads, releases, the manifest, and
// the request and record objects scripts read progress from.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/core/Component.h"
#include "framework/resources/AssetBundleInfo.h"
#include "framework/resources/LoadAssetRequest.h"
#include "framework/resources/ResourceManager.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;

// Registers the load operations whose progress scripts can poll. A script reaches them through the
// asyncOp and loadFileRequest fields of a request, which BindRecords exposes.
void BindOperations(ScriptState& state) {
    Bind<Engine::AsyncOperation>(state, "Engine.AsyncOperation")
        .Property("progress", &Engine::AsyncOperation::GetProgress)
        .Property("isDone", &Engine::AsyncOperation::IsDone);
    // AsyncOperation is registered just above, before it is named as the base here. The base
    // supplies progress and isDone, so only assetBundle has to be added.
    Bind<Engine::AssetBundleCreateRequest>(state, "Engine.AssetBundleCreateRequest")
        .Base<Engine::AsyncOperation>()
        .Property("assetBundle", &Engine::AssetBundleCreateRequest::GetAssetBundle);
}

// Registers bundle records and load requests. A script gets from a request to the record being
// read through loadBundle, and from there to that bundle's sizes and names.
void BindRecords(ScriptState& state) {
    // Each field is given one accessor, unlike the request's fields below, which pass a second one
    // for writing.
    Bind<AssetBundleInfo>(state, "TesselFramework.AssetBundleInfo")
        .Property("m_ReferencedCount", &AssetBundleInfo::m_ReferencedCount)
        .Property("m_AssetBundle", &AssetBundleInfo::m_AssetBundle)
        .Property("m_BundleName", &AssetBundleInfo::m_BundleName)
        .Property("m_DepList", &AssetBundleInfo::m_DepList)
        .Property("m_AssetNameList", &AssetBundleInfo::m_AssetNameList)
        .Property("m_FileNameList", &AssetBundleInfo::m_FileNameList)
        .Property("fileSize", &AssetBundleInfo::fileSize)
        .Property("retainedSize", &AssetBundleInfo::retainedSize)
        .Property("aliveSeconds", &AssetBundleInfo::aliveSeconds)
        .Property("ttl", &AssetBundleInfo::ttl);

    using R = LoadAssetRequest;
    // The repeated member pointer is the getter and then the setter, which keeps the fields
    // writable from scripts. AssetName and TotalSize pass a getter alone. The totalSize field
    // gives the raw 64-bit value, while TotalSize raises when that value does not fit 32 bits.
    Bind<R>(state, "TesselFramework.LoadAssetRequest")
        .Property("m_AssetType", &R::m_AssetType, &R::m_AssetType)
        .Property("m_AssetName", &R::m_AssetName, &R::m_AssetName)
        .Property("m_LuaFunc", &R::m_LuaFunc, &R::m_LuaFunc)
        .Property("m_GroupName", &R::m_GroupName, &R::m_GroupName)
        .Property("m_ABName", &R::m_ABName, &R::m_ABName)
        .Property("totalSize", &R::totalSize, &R::totalSize)
        .Property("loadedSize", &R::loadedSize, &R::loadedSize)
        .Property("loadBundle", &R::loadBundle, &R::loadBundle)
        .Property("loadFileRequest", &R::loadFileRequest, &R::loadFileRequest)
        .Property("asyncOp", &R::asyncOp, &R::asyncOp)
        .Property("AssetName", &R::AssetName)
        .Property("TotalSize", &R::TotalSize)
        .Method("GetLoadedSize", &R::GetLoadedSize);
}

// Registers the manager itself. The typed loads are bound through their named wrappers, because a
// member template such as LoadAsset has no address until its type is chosen. LoadTemplate and
// LoadScene choose the same type.
void BindManager(ScriptState& state) {
    using M = ResourceManager;
    Bind<M>(state, "TesselFramework.ResourceManager")
        .Base<Engine::Component>()
        .Method("Initialize",
                [](M& m, const std::string& manifestName, const ScriptFunction& initOK) {
                    // Stays empty when the script passes a null function, so that the test in
                    // Initialize skips the call.
                    std::function<void()> call;
                    // Wrapping a null handle would still give a non-empty std::function, which
                    // Initialize would then call. The lambda keeps its own copy of the handle.
                    if (!initOK.IsNull()) call = [initOK] { initOK.Call(); };
                    m.Initialize(manifestName, call);
                })
        .Method("InitResources", &M::InitResources)
        .Method("LoadText", &M::LoadText)
        .Method("LoadTemplate", &M::LoadTemplate)
        .Method("LoadScene", &M::LoadScene)
        .Method("LoadSprite", &M::LoadSprite)
        .Method("LoadTexture", &M::LoadTexture)
        .Method("LoadRenderTexture", &M::LoadRenderTexture)
        .Method("LoadMaterial", &M::LoadMaterial)
        .Method("LoadShader", &M::LoadShader)
        .Method("LoadShaderVariants", &M::LoadShaderVariants)
        .Method("LoadAudio", &M::LoadAudio)
        .Method("LoadFont", &M::LoadFont)
        .Method("LoadMesh", &M::LoadMesh)
        .Method("LoadAllAsset", &M::LoadAllAsset)
        .Method("LoadAtlasAsset", &M::LoadAtlasAsset)
        .Method("GetSpriteFromAtlas", &M::GetSpriteFromAtlas)
        .Method("LoadResourceTemplate", &M::LoadResourceTemplate)
        .Method("CalcAssetsSize", &M::CalcAssetsSize)
        .Method("LoadTemplateAsync", &M::LoadTemplateAsync)
        .Method("LoadSceneAsync", &M::LoadSceneAsync)
        .Method("LoadSpriteAsync", &M::LoadSpriteAsync)
        .Method("LoadTextureAsync", &M::LoadTextureAsync)
        .Method("LoadMaterialAsync", &M::LoadMaterialAsync)
        .Method("LoadShaderAsync", &M::LoadShaderAsync)
        .Property("LoadingRequest", &M::LoadingRequest)
        .Method("UnloadAssetBundle",
                [](M& m, const std::string& abName, bool unloadAllLoadObject) {
                    // The lambda selects the public two-argument overload. A plain member pointer
                    // would be ambiguous, because the private overload with a name set and a cut
                    // count shares the name.
                    m.UnloadAssetBundle(abName, unloadAllLoadObject);
                })
        .Method("UnloadAssetBundleByGroup",
                [](M& m, const std::string& groupName) { m.UnloadAssetBundleByGroup(groupName); })
        .Method("UnloadAssetBundleByGroup",
                [](M& m, const std::string& groupName, bool unloadAllLoadObject) {
                    // Still delayed by kGroupReleaseDelay: passing false spares the loaded objects
                    // but does not make the release immediate.
                    m.UnloadAssetBundleByGroup(groupName, unloadAllLoadObject);
                })
        .Method("UnloadAssetBundleByGroup",
                [](M& m, const std::string& groupName, bool unloadAllLoadObject, bool useRoutine,
                   float delaySecs) {
                    // The form that lets a script choose the timing; the two shorter ones end in
                    // this overload with useRoutine true and 5 seconds.
                    m.UnloadAssetBundleByGroup(groupName, unloadAllLoadObject, useRoutine, delaySecs);
                })
        .Method("SetAssetAliveTime", &M::SetAssetAliveTime)
        .Method("UnloadUnusedAssets", &M::UnloadUnusedAssets);
}

}  // namespace

TESSEL_LUA_BINDINGS(Resources) {
    // Operations come before the requests that hand them out, and the manager comes last because
    // its LoadingRequest property hands out a request.
    BindOperations(state);
    BindRecords(state);
    BindManager(state);
}
