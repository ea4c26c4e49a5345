// The releasing half of ResourceManager: use counts per bundle and per
// group, releases, alive times and the delayed unload.
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "framework/log/Log.h"
#include "framework/resources/ResourceManager.h"

namespace TesselFramework {

namespace {

void LogGroupRelease(const char* phase, const std::string& groupName, const std::string& abName,
                     int32_t cutCount) {
    // The phase becomes part of the format string itself, so it must not contain braces.
    Log::Instance().infoFormat(
        std::string("[rmgr]unload by group groupName:{0}, abName:{1}, value:{2} ") + phase, groupName, abName,
        cutCount);
}

}  // namespace

void ResourceManager::AddGroupAsset(const std::string& groupName, const std::string& abName) {
    // A missing group or bundle entry is created at 0, so the first load stores 1. The number is
    // what UnloadAssetBundleByGroup later takes off in one go.
    const int32_t value = ++m_GroupAssetBundle[groupName][abName];
    Log::Instance().debugFormat("[rmgr]group reference update add groupName:{0}, abName:{1}, value:{2}",
                                groupName, abName, value);
}

// Raises the count of the bundle and of its dependencies through the same walk that releases use,
// so what is added here can be taken back there.
void ResourceManager::UpdateReferencedCount(const std::string& abName) {
    NameSetLease visited(*this);
    WalkDependencies(abName, *visited, true, [](const std::shared_ptr<AssetBundleInfo>& info) {
        ++info->m_ReferencedCount;
        Log::Instance().debugFormat("[rmgr]reference update add abName:{0}, value:{1}", info->m_BundleName,
                                    info->m_ReferencedCount);
        return true;
    });
}

// Takes cutCount uses off each loaded bundle the walk visits, then decides its fate. With 3 uses,
// a cut of 2 leaves 1 and the bundle stays; a further cut of 1 reaches 0, and the alive time
// decides between unloading now and waiting.
void ResourceManager::UnloadAssetBundle(const std::string& abName, bool unloadAllLoadObject, bool recursive,
                                        NameSet& keySet, int32_t cutCount) {
    WalkDependencies(abName, keySet, recursive, [&](const std::shared_ptr<AssetBundleInfo>& record) {
        AssetBundleInfo& info = *record;
        // A bundle that is not loaded keeps its count unchanged.
        if (!info.IsLoaded()) return false;
        info.m_ReferencedCount -= cutCount;
        Log::Instance().debugFormat("[rmgr]reference update minus abName:{0}, value:{1}", info.m_BundleName,
                                    info.m_ReferencedCount);
        if (info.m_ReferencedCount > 0) return true;
        // An alive time of 0 unloads at once and a positive one starts a wait. A negative one
        // matches neither branch, so the bundle stays loaded with no uses.
        if (info.aliveSeconds == 0) {
            info.UnloadAssetBundle(unloadAllLoadObject);
            Log::Instance().infoFormat("[rmgr]unload asset assetName:{0} succ", info.m_BundleName);
        } else if (info.aliveSeconds > 0 && info.ttl == 0.0f) {
            // A ttl other than 0 marks a record as already waiting. The test above keeps a second
            // release from listing it twice or restarting its countdown; DoDelayUnload sets ttl
            // back to 0 when it removes the record.
            info.ttl = static_cast<float>(info.aliveSeconds);
            delayClearList.push_back(record);
            Log::Instance().infoFormat("[rmgr]unload asset assetName:{0} add to delay list",
                                       info.m_BundleName);
        }
        return true;
    });
}

void ResourceManager::UnloadAssetBundle(const std::string& abName, bool unloadAllLoadObject) {
    NameSetLease keySet(*this);
    UnloadAssetBundle(abName, unloadAllLoadObject, true, *keySet, 1);
}

void ResourceManager::UnloadAssetBundleByGroup(const std::string& groupName, bool unloadAllLoadObject,
                                               bool useRoutine, float delaySecs) {
    const auto group = m_GroupAssetBundle.find(groupName);
    if (group == m_GroupAssetBundle.end()) return;
    // The group is gone when the call returns, even while its releases wait in routines.
    const std::map<std::string, int32_t> entries = std::move(group->second);
    m_GroupAssetBundle.erase(group);
    NameSetLease keySet(*this);
    for (const auto& [abName, cutCount] : entries) {
        if (!GetAssetBundleInfo(abName)) continue;
        if (useRoutine) {
            // Each entry gets its own routine, with its names copied into it because the local map
            // is gone when this call returns.
            StartRoutine(
                UnloadAssetBundleRoutine(groupName, abName, unloadAllLoadObject, true, cutCount, delaySecs));
            continue;
        }
        LogGroupRelease("start", groupName, abName, cutCount);
        // Every entry needs a walk from an empty set. If A was loaded twice and B once, and both
        // need C, then C must lose 2 and afterwards 1; a name left over from A's walk would hide C
        // from B's.
        keySet->clear();
        UnloadAssetBundle(abName, unloadAllLoadObject, true, *keySet, cutCount);
        LogGroupRelease("end", groupName, abName, cutCount);
    }
    Log::Instance().infoFormat("[rmgr]unload group groupName:{0}", groupName);
}

Engine::Routine ResourceManager::UnloadAssetBundleRoutine(std::string groupName, std::string abName,
                                                          bool unloadAllLoadObject, bool recursive,
                                                          int32_t cutCount, float delaySecs) {
    // Without a delay the release still waits for the next frame, so it does not run inside the
    // caller's own step.
    if (delaySecs != 0.0f)
        co_await Engine::WaitSeconds{delaySecs};
    else
        co_await Engine::NextFrame();
    LogGroupRelease("start", groupName, abName, cutCount);
    {
        // Taken after the wait, so no name set is held while the routine sleeps.
        NameSetLease keySet(*this);
        UnloadAssetBundle(abName, unloadAllLoadObject, recursive, *keySet, cutCount);
    }
    LogGroupRelease("end", groupName, abName, cutCount);
}

// Sets the time for the bundle and its dependencies alike, since UnloadAssetBundle judges each by
// its own alive time. Unknown keys are ignored.
void ResourceManager::SetAssetAliveTime(const std::string& assetName, int aliveMinute) {
    const std::optional<std::string> abName = GetABName(assetName);
    if (!abName || !GetAssetBundleInfo(*abName)) return;
    NameSetLease visited(*this);
    WalkDependencies(*abName, *visited, true, [aliveMinute](const std::shared_ptr<AssetBundleInfo>& info) {
        info->UpdateAliveMinute(aliveMinute);
        Log::Instance().infoFormat("[rmgr]set asset aliveTime abName:{0}, value:{1}", info->m_BundleName,
                                   aliveMinute);
        return true;
    });
}

void ResourceManager::UnloadUnusedAssets() {
    Engine::AssetStore::Instance().UnloadUnusedAssets();
}

// Counts waiting bundles down by one frame's time per call, so it has to run once per frame. With
// a ttl of 60 and frames of 0.5 seconds, the bundle goes on the 120th call.
void ResourceManager::DoDelayUnload() {
    if (delayClearList.empty()) return;
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    // The index moves only when a record stays: erasing shifts the next one into place i, and
    // stepping on would skip it.
    for (size_t i = 0; i < delayClearList.size();) {
        AssetBundleInfo& info = *delayClearList[i];
        if (info.m_ReferencedCount > 0 || !info.IsLoaded()) {
            // Used again, or unloaded by an immediate release after its
            // alive time was set to 0: it no longer waits.
            info.ttl = 0.0f;
            delayClearList.erase(delayClearList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        info.ttl -= dt;
        if (info.ttl > 0.0f) {
            ++i;
            continue;
        }
        // The flag given at the release is not kept with the record, so a delayed unload passes
        // true in every case.
        info.UnloadAssetBundle(true);
        info.ttl = 0.0f;
        // Copied before the erase, which may drop the last owner of the record and leave info
        // dangling.
        const std::string bundleName = info.m_BundleName;
        delayClearList.erase(delayClearList.begin() + static_cast<std::ptrdiff_t>(i));
        Log::Instance().infoFormat("[rmgr]delay clear assetName:{0}", bundleName);
    }
}

}  // namespace TesselFramework
