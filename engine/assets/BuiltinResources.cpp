/*
 * Serves packaged assets out of a folder by path. Construction merges index.json and the folder's
 * file list into one index, and loads scan that index in order and pass each matching record to
 * LoadRecord. LoadRecord decodes on a miss, remembers the objects weakly in m_loaded and hands
 * strong pointers to the AssetStore, so the cache itself keeps nothing alive. References are
 * resolved by calling LoadRecord again for the keys they name.
 */
#include "engine/assets/BuiltinResources.h"

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/FolderEntrySource.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"

namespace Engine {

namespace {

std::string_view WithoutExtension(std::string_view key) {
    const size_t slash = key.find_last_of('/');
    const size_t dot = key.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return key;
    return key.substr(0, dot);
}

bool IsAt(const AssetRecord& record, std::string_view path) {
    return record.key == path || WithoutExtension(record.key) == path;
}

bool IsBelow(const AssetRecord& record, std::string_view folder) {
    // The slash test keeps "ui" from matching "uikit/a.png", and the size test before it keeps the
    // index in range. The folder is expected without a trailing slash.
    return folder.empty() ||
           (record.key.size() > folder.size() && record.key.compare(0, folder.size(), folder) == 0 &&
            record.key[folder.size()] == '/');
}

BundleIndex ReadIndex(const FolderEntrySource& source, const std::string& folder) {
    BundleIndex index;
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / BundleIndex::kEntryName)) {
        try {
            // Parse returns a whole index or raises, so a failure leaves this one empty and not
            // half filled.
            index = BundleIndex::Parse(source.Read(BundleIndex::kEntryName));
        } catch (const std::exception& e) {
            Console::Instance().Warning("built-in resources " + folder + ": " + e.what());
        }
    }
    for (const auto& file : source.ListFiles()) {
        // Listed files keep the type and sprites that index.json gave them; skipping them also
        // avoids the ArgumentError that Add raises for a known key.
        if (file == BundleIndex::kEntryName || index.Find(file)) continue;
        AssetRecord record;
        record.key = file;
        record.type = AssetTypeForPath(file);
        record.entry = file;
        index.Add(std::move(record));
    }
    return index;
}

}  // namespace

BuiltinResources& BuiltinResources::Of(Engine& engine) {
    static std::unique_ptr<BuiltinResources> current;
    const std::string folder =
        (std::filesystem::path(engine.GetApplication().GetDataPath()) / kFolderName).string();
    // A changed data path replaces the single instance, which ends any reference returned earlier.
    if (!current || current->GetFolder() != folder) current = std::make_unique<BuiltinResources>(folder);
    return *current;
}

BuiltinResources::BuiltinResources(std::string folder) : m_folder(std::move(folder)) {
    auto source = std::make_unique<FolderEntrySource>(m_folder);
    // The index has to be read before the source is moved into the catalog.
    BundleIndex index = ReadIndex(*source, m_folder);
    m_catalog = std::make_unique<AssetCatalog>(std::move(index), std::move(source));
}

std::shared_ptr<Asset> BuiltinResources::Load(std::string_view path, AssetType type) {
    // Provides judges by the record alone, so files that cannot hold the type are not decoded.
    for (const auto& record : GetIndex().GetRecords())
        if (IsAt(record, path) && record.Provides(type))
            if (auto asset = FindAsset(LoadRecord(record), type)) return asset;
    return nullptr;
}

AssetList BuiltinResources::LoadAll(std::string_view path, AssetType type) {
    AssetList all;
    for (const auto& record : GetIndex().GetRecords())
        if ((IsAt(record, path) || IsBelow(record, path)) && record.Provides(type))
            AppendAssets(all, LoadRecord(record), type);
    return all;
}

AssetList BuiltinResources::LoadRecord(const AssetRecord& record) {
    if (auto it = m_loaded.find(record.key); it != m_loaded.end()) {
        AssetList held;
        for (const auto& weak : it->second)
            if (auto asset = weak.lock()) held.push_back(std::move(asset));
        // Only a complete set is reused. If a texture is alive but its one sprite is gone, 1
        // differs from 2 and the whole record is decoded again, giving new objects for both.
        if (held.size() == it->second.size()) return held;
    }
    AssetList decoded;
    try {
        decoded = m_catalog->Decode(record);
    } catch (const std::exception& e) {
        Console::Instance().Warning("built-in resources: cannot load " + record.key + ": " + e.what());
        // Failures are not cached, so the next load tries again.
        return {};
    }
    // Filled before references are resolved, so that two assets naming each other find this entry
    // instead of decoding each other without end. The strong pointers in decoded keep the weak
    // ones valid meanwhile.
    auto& cached = m_loaded[record.key];
    cached.assign(decoded.begin(), decoded.end());
    for (const auto& asset : decoded) AssetStore::Instance().Keep(asset);
    const AssetLookup lookup = [this](const std::string& key) {
        const AssetRecord* found = GetIndex().Find(key);
        return found ? LoadRecord(*found) : AssetList{};
    };
    for (const auto& asset : decoded) asset->ResolveReferences(lookup);
    return decoded;
}

}  // namespace Engine
