/*
 * Holds shared pointers to assets and lets go of those with a use count of 1, the store's own.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

namespace Engine {

AssetStore& AssetStore::Instance() {
    static AssetStore store;
    return store;
}

void AssetStore::Keep(std::shared_ptr<Asset> asset) {
    if (asset && std::find(m_kept.begin(), m_kept.end(), asset) == m_kept.end())
        m_kept.push_back(std::move(asset));
}

size_t AssetStore::UnloadUnusedAssets() {
    size_t released = 0;
    // With a sprite and its texture kept, the first pass frees the sprite, which can bring the
    // texture's count down to 1 for the second pass; a pass that finds nothing ends the loop.
    for (;;) {
        std::vector<std::shared_ptr<Asset>> unused;
        std::vector<std::shared_ptr<Asset>> used;
        for (auto& asset : m_kept) (asset.use_count() == 1 ? unused : used).push_back(std::move(asset));
        m_kept.swap(used);
        if (unused.empty()) return released;
        released += unused.size();
        // Dropped here, outside the walk: their destructors free what they held.
    }
}

}  // namespace Engine
