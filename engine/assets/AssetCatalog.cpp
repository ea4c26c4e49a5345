/*
 * Joins an archive's bytes to its index: the index is parsed out of the same source that later
 * serves Decode, and a record's entry, not its key, picks the bytes to decode.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/ZipEntrySource.h"

namespace Engine {

std::shared_ptr<AssetCatalog> AssetCatalog::OpenArchive(std::vector<std::uint8_t> bytes) {
    auto source = std::make_unique<ZipEntrySource>(std::move(bytes));
    BundleIndex index = BundleIndex::Parse(source->Read(BundleIndex::kEntryName));
    return std::make_shared<AssetCatalog>(std::move(index), std::move(source));
}

AssetList AssetCatalog::Decode(const AssetRecord& record) const {
    return AssetDecoder::Decode(record, m_source->Read(record.entry));
}

}  // namespace Engine
