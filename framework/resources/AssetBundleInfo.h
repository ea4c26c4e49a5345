#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AssetBundle;
}

namespace TesselFramework {

// One bundle named in the manifest "StreamingAssets.xml": its names and
// sizes, its use count, its alive time and, while it is loaded, the engine
// bundle. Records belong to the ResourceManager and live until the next
// manifest read; one waiting for its delayed unload lives until then.
class AssetBundleInfo {
public:
    void AddDependence(std::string dep) { m_DepList.push_back(std::move(dep)); }
    void AddAssetName(std::string assetName) { m_AssetNameList.push_back(std::move(assetName)); }
    void AddFileName(std::string fileName) { m_FileNameList.push_back(std::move(fileName)); }
    // aliveSeconds = aliveMinute × 60; Engine::OverflowError when that does not fit 32 bits.
    void UpdateAliveMinute(int aliveMinute);
    // Stores a newly loaded bundle. A different bundle held before is
    // unloaded first, with every object loaded from it; storing the bundle
    // already held changes nothing.
    void SetAssetBundle(std::shared_ptr<Engine::AssetBundle> assetBundle);
    // Unloads the held bundle through the engine and forgets it;
    // `unloadAllLoadObject` also destroys the objects loaded from it.
    void UnloadAssetBundle(bool unloadAllLoadObject);
    bool IsLoaded() const { return m_AssetBundle != nullptr; }

    // Outstanding uses; never clamped, so over-releasing makes it negative.
    int32_t m_ReferencedCount = 0;
    std::shared_ptr<Engine::AssetBundle> m_AssetBundle;
    std::string m_BundleName;
    std::vector<std::string> m_DepList;
    std::vector<std::string> m_AssetNameList;
    std::vector<std::string> m_FileNameList;
    int64_t fileSize = 0;
    // Added to fileSize wherever the loading total of a bundle is computed.
    int64_t retainedSize = 0;
    // 0: unload when the count reaches 0; > 0: that many seconds later; < 0: never by count.
    int32_t aliveSeconds = 0;
    // Remaining delay; 0 exactly while the record is not waiting for its delayed unload.
    float ttl = 0.0f;
};

}  // namespace TesselFramework
