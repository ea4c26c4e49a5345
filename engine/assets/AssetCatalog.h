#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetEntrySource.h"
#include "engine/assets/BundleIndex.h"

namespace Engine {

// An index with the source its entries are read from: what a bundle or the
// built-in resources load their assets out of. Decoding may run on loader
// threads; the catalog does not change after it is made.
class AssetCatalog {
public:
    AssetCatalog(BundleIndex index, std::unique_ptr<AssetEntrySource> source)
        : m_index(std::move(index)), m_source(std::move(source)) {}

    // A bundle archive in memory: its "index.json" and entries. Raises
    // FormatError for a damaged archive or index, IoError when it has no index.
    static std::shared_ptr<AssetCatalog> OpenArchive(std::vector<std::uint8_t> bytes);

    const BundleIndex& GetIndex() const { return m_index; }
    // Reads and decodes a record of the index; raises what the read or the
    // decoder raises.
    AssetList Decode(const AssetRecord& record) const;

private:
    BundleIndex m_index;
    std::unique_ptr<AssetEntrySource> m_source;
};

}  // namespace Engine
