/*
 * Decodes a fixed list of records on a background thread, then hands the results to the bundle in
 * Poll. The vectors get their full size before the thread starts, and Poll reads them only once
 * the job has finished, so they need no lock. The bundle is held weakly and may go away meanwhile,
 * while the catalog is shared so that decoding can continue.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"

namespace Engine {

AssetBundleRequest::AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::vector<AssetRecord> records,
                                       AssetType type, bool single)
    : m_bundle(bundle),
      m_catalog(bundle->m_catalog),
      m_records(std::move(records)),
      m_type(type),
      m_single(single),
      m_decoded(m_records.size()),
      m_errors(m_records.size()) {
    // Records the bundle has loaded already are taken from it when polled.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (auto it = bundle->m_loaded.find(m_records[i].key); it != bundle->m_loaded.end())
            m_decoded[i] = it->second;
    // Started last, when the slots the thread reads are filled. Without a catalog there is no job
    // and the first Poll finishes.
    if (m_catalog)
        m_job = std::make_unique<BackgroundJob>(
            [this](const std::atomic<bool>& cancelled) { Decode(cancelled); });
}

void AssetBundleRequest::Decode(const std::atomic<bool>& cancelled) {
    for (size_t i = 0; i < m_records.size() && !cancelled; ++i) {
        if (!m_decoded[i]) {
            try {
                m_decoded[i] = m_catalog->Decode(m_records[i]);
            } catch (const std::exception& e) {
                // One bad record does not stop the others; its empty slot makes Poll warn.
                m_errors[i] = e.what();
            }
        }
        // Counts failed and already loaded records too, so one of four done gives 0.25.
        m_doneCount.fetch_add(1);
    }
}

float AssetBundleRequest::GetProgress() const {
    if (m_finished) return 1.0f;
    return m_records.empty() ? 0.0f
                             : static_cast<float>(m_doneCount.load()) / static_cast<float>(m_records.size());
}

bool AssetBundleRequest::Poll() {
    if (m_job && !m_job->IsFinished()) return false;
    m_job.reset();
    m_finished = true;
    auto bundle = m_bundle.lock();
    if (!bundle || !bundle->IsLoaded()) {
        // Without a catalog the bundle was unloaded before the request began, and that has been
        // warned about already.
        if (m_catalog) Console::Instance().Warning("AssetBundle: unloaded before its asset load finished");
        return true;
    }
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (!m_decoded[i]) {
            bundle->Warn("cannot load " + m_records[i].key + ": " + m_errors[i]);
            continue;
        }
        // Adopt may return objects loaded earlier in place of these, so the assets are picked from
        // its result.
        const AssetList list = bundle->Adopt(m_records[i], std::move(*m_decoded[i]));
        if (!m_single)
            AppendAssets(m_assets, list, m_type);
        else if (auto asset = FindAsset(list, m_type))
            m_assets.push_back(std::move(asset));
    }
    return true;
}

}  // namespace Engine
