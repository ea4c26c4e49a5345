#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/BackgroundJob.h"
#include "engine/assets/BundleIndex.h"

namespace Engine {

class AssetBundle;
class AssetCatalog;

// The background load of one asset or of all assets of a bundle
// (AssetBundle::LoadAssetAsync, LoadAllAssetsAsync). A loader thread reads
// and decodes the entries not loaded yet; the bundle takes the objects and
// resolves their references on the main thread when the request is polled.
// A bundle unloaded meanwhile gives no objects and a console warning.
class AssetBundleRequest : public AsyncOperation {
public:
    float GetProgress() const override;
    // The asset asked for (the first object of a load-all); null until done
    // and when the bundle has none.
    std::shared_ptr<Asset> GetAsset() const { return m_assets.empty() ? nullptr : m_assets.front(); }
    const AssetList& GetAllAssets() const { return m_assets; }

protected:
    bool Poll() override;

private:
    friend class AssetBundle;
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::vector<AssetRecord> records, AssetType type,
                       bool single);
    void Decode(const std::atomic<bool>& cancelled);

    std::weak_ptr<AssetBundle> m_bundle;
    std::shared_ptr<const AssetCatalog> m_catalog;
    std::vector<AssetRecord> m_records;
    AssetType m_type;
    bool m_single;
    // Per record, written by the loader thread: the objects, or the failure.
    std::vector<std::optional<AssetList>> m_decoded;
    std::vector<std::string> m_errors;
    std::atomic<size_t> m_doneCount{0};
    AssetList m_assets;
    bool m_finished = false;
    std::unique_ptr<BackgroundJob> m_job;  // last: the thread uses the members above
};

}  // namespace Engine
