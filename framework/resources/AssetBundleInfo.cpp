/*
 * Converts alive times to seconds and unloads the held engine bundle before it is replaced or
 * dropped.
 */
#include "framework/resources/AssetBundleInfo.h"

#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Errors.h"

namespace TesselFramework {

void AssetBundleInfo::UpdateAliveMinute(int aliveMinute) {
    // Widened before multiplying, so the range test sees the true product: 35791394 minutes give
    // 2147483640 and pass, 35791395 give 2147483700 and throw.
    const int64_t seconds = static_cast<int64_t>(aliveMinute) * 60;
    if (seconds > std::numeric_limits<int32_t>::max() || seconds < std::numeric_limits<int32_t>::min())
        throw Engine::OverflowError("alive time of " + std::to_string(aliveMinute) +
                                    " minutes is too long for a 32-bit count of seconds");
    aliveSeconds = static_cast<int32_t>(seconds);
}

void AssetBundleInfo::SetAssetBundle(std::shared_ptr<Engine::AssetBundle> assetBundle) {
    // Without this test, storing the held bundle again would unload the one being kept.
    if (m_AssetBundle == assetBundle) return;
    if (m_AssetBundle) m_AssetBundle->Unload(true);
    m_AssetBundle = std::move(assetBundle);
}

void AssetBundleInfo::UnloadAssetBundle(bool unloadAllLoadObject) {
    if (!m_AssetBundle) return;
    m_AssetBundle->Unload(unloadAllLoadObject);
    m_AssetBundle.reset();
}

}  // namespace TesselFramework
