#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// Keeps loaded assets that no bundle owns (those of bundles unloaded with
// their objects kept, and built-in resources) until nothing else holds
// them. "Holds" means a std::shared_ptr: a Ref does not keep an asset.
// Main thread only.
class AssetStore {
public:
    static AssetStore& Instance();

    void Keep(std::shared_ptr<Asset> asset);
    // Releases every kept asset that only the store holds, again and again
    // while releasing one frees others (a sprite its texture); returns how
    // many were released.
    size_t UnloadUnusedAssets();
    size_t GetKeptCount() const { return m_kept.size(); }

private:
    AssetStore() = default;
    std::vector<std::shared_ptr<Asset>> m_kept;
};

}  // namespace Engine
