/*
 * Ends an asset's life, releasing its content before the shared alive flag is cleared, and picks
 * assets out of lists by exact type, skipping null entries.
 */
#include "engine/assets/Asset.h"

namespace Engine {

void Asset::Destroy() {
    // Keeps ReleaseContent from running again on an asset already destroyed.
    if (IsDestroyed()) return;
    ReleaseContent();
    LifeToken()->alive = false;
}

std::shared_ptr<Asset> FindAsset(const AssetList& list, AssetType type, const std::string& name) {
    for (const auto& asset : list)
        if (asset && (type == AssetType::Any || asset->GetType() == type) &&
            (name.empty() || asset->GetName() == name))
            return asset;
    return nullptr;
}

void AppendAssets(AssetList& out, const AssetList& list, AssetType type) {
    for (const auto& asset : list)
        if (asset && (type == AssetType::Any || asset->GetType() == type)) out.push_back(asset);
}

}  // namespace Engine
