#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/BackgroundJob.h"

namespace Engine {

class AssetBundle;

// The background load of a bundle file (AssetBundle::LoadFromFileAsync). A
// loader thread reads the file in blocks, publishing how much it has read,
// then opens the archive and its index; the bundle is made on the main
// thread when the request is polled. A missing or damaged file gives a null
// bundle and a console warning.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    float GetProgress() const override;
    // The bundle once done; null before, and after a failed load.
    const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return m_bundle; }

protected:
    bool Poll() override;

private:
    friend class AssetBundle;
    explicit AssetBundleCreateRequest(std::string path);
    void Read(const std::atomic<bool>& cancelled);

    std::string m_path;
    std::atomic<float> m_progress{0.0f};
    std::shared_ptr<AssetCatalog> m_catalog;  // written by the loader thread before it finishes
    std::shared_ptr<AssetBundle> m_bundle;
    bool m_finished = false;
    std::unique_ptr<BackgroundJob> m_job;  // last: the thread uses the members above
};

}  // namespace Engine
