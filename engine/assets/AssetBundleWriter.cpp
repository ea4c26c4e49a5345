/*
 * Collects asset files and their index records in memory, then writes them as one zip archive in
 * Save. m_files and the index records run in parallel, matched by position. An archive stays with
 * its discarding owner until it has been closed successfully, so an exception on the way leaves no
 * half-written target.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <zip.h>

#include <filesystem>

#include "engine/assets/ZipError.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

// Discards an archive that was not closed, leaving the target untouched.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

void AddEntry(zip_t* archive, const std::string& name, const std::vector<std::uint8_t>& bytes, bool store,
              const std::string& path) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it only on closing, so
    // bytes must outlive zip_close; m_files and the index bytes in Save do.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) throw IoError("cannot write " + path + ": " + zip_strerror(archive));
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when adding succeeds; otherwise it must be freed
        // here.
        zip_source_free(source);
        throw IoError("cannot write " + path + ": " + zip_strerror(archive));
    }
    if (store && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
        throw IoError("cannot write " + path + ": " + zip_strerror(archive));
}

}  // namespace

AssetBundleWriter::AssetBundleWriter(std::string bundleName) {
    m_index.SetName(std::move(bundleName));
}

void AssetBundleWriter::AddDependency(std::string bundleName) {
    m_index.AddDependency(std::move(bundleName));
}

void AssetBundleWriter::AddAsset(const std::string& key, std::vector<std::uint8_t> bytes,
                                 std::optional<AssetType> type, nlohmann::json record) {
    // The index is an entry of the same archive, so an asset with its name would overwrite it.
    if (key.empty() || key == BundleIndex::kEntryName)
        throw ArgumentError("'" + key + "' cannot be an asset key");
    if (!record.is_object()) throw ArgumentError("the index record of " + key + " is not a JSON object");
    AssetRecord entry;
    entry.key = key;
    entry.type = type.value_or(AssetTypeForPath(key));
    if (entry.type == AssetType::Sprite || entry.type == AssetType::Any)
        throw ArgumentError(key + ": sprites are stored in their texture's record");
    entry.entry = key;
    entry.json = std::move(record);
    // Added before the bytes: if the index refuses the key by throwing, m_files stays unchanged
    // and the positions still match.
    m_index.Add(std::move(entry));
    m_files.push_back(std::move(bytes));
}

void AssetBundleWriter::Save(const std::string& path) const {
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the archive cannot be opened or
    // closed.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive, so no entries of an existing file are carried
    // over.
    Archive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) throw IoError("cannot write " + path + ": " + ZipError(error).Text());
    const std::string indexText = m_index.ToJson().dump(2);
    const std::vector<std::uint8_t> indexBytes(indexText.begin(), indexText.end());
    AddEntry(archive.get(), BundleIndex::kEntryName, indexBytes, false, path);
    const auto& records = m_index.GetRecords();
    // Entry i takes its name from record i and its bytes from m_files[i]. Textures are stored
    // without deflating.
    for (size_t i = 0; i < records.size(); ++i)
        AddEntry(archive.get(), records[i].entry, m_files[i], records[i].type == AssetType::Texture2D, path);
    // Closing writes the archive (through a temporary file) and frees it.
    if (zip_close(archive.get()) != 0)
        throw IoError("cannot write " + path + ": " + zip_strerror(archive.get()));
    // A successful close has freed the handle, so the owner must let go or it would be freed
    // twice. After a failed close it is still valid, and the owner discards it.
    archive.release();
}

}  // namespace Engine
