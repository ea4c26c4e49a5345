/*
 * Turns the bundle list of a source folder into packed bundle files and a manifest, in two phases.
 * The constructor parses game.json and resolves each described bundle to its files through
 * FindAssets, with one path map shared by the bundles to find a file claimed twice. Build then
 * reads, packs and decodes those files and collects a manifest record per bundle. The manifest
 * comes last because its retained sizes need the file sizes of the finished bundles.
 */
#include "app/BundleBuilder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/BundleDescription.h"
#include "app/ManifestWriter.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"
#include "framework/core/AppConst.h"
#include "framework/io/FileUtils.h"

namespace TesselApp {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Needs a path that starts with the resources root; the paths here do, as ReadPattern accepts no
// pattern without that prefix.
std::string AssetKey(const std::string& path) {
    return path.substr(TesselFramework::AppConst::ResourcesPath.size());
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// Decodes the asset as the engine will, so a broken file is found now
// rather than when a player reaches it.
void CheckAsset(const Engine::AssetRecord& record, const std::vector<std::uint8_t>& bytes,
                const fs::path& file, const std::string& bundle) {
    try {
        Engine::AssetDecoder::Decode(record, bytes);
    } catch (const Engine::Exception& e) {
        throw Engine::IoError(file.string() + " (bundle " + Quoted(bundle) + ") is not a valid " +
                              Engine::AssetTypeName(record.type) + " file: " + e.what());
    }
}

// Bytes of every distinct bundle reachable through the dependencies.
std::int64_t RetainedSize(const std::string& name,
                          const std::map<std::string, const ManifestBundle*>& byName) {
    // The bundle's own size is left out. If A needs B (10 bytes) and C (20), and both need D (5),
    // D is queued twice but counted once, which gives 35.
    std::set<std::string> seen;
    std::vector<std::string> pending = byName.at(name)->dependencies;
    std::int64_t total = 0;
    while (!pending.empty()) {
        const std::string dep = pending.back();
        pending.pop_back();
        if (!seen.insert(dep).second) continue;
        const ManifestBundle& record = *byName.at(dep);
        total += record.fileSize;
        pending.insert(pending.end(), record.dependencies.begin(), record.dependencies.end());
    }
    return total;
}

}  // namespace

BundleBuilder::BundleBuilder(const std::string& sourceRoot) : m_root(sourceRoot) {
    const fs::path desc = fs::path(sourceRoot) / "game.json";
    m_where = desc.string();
    nlohmann::json doc;
    try {
        std::ifstream in(desc);
        // A file that could not be opened reads as empty input, which the parser rejects, so a
        // missing game.json is reported by the catch below.
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw Engine::IoError(m_where + " is not valid: " + e.what());
    }
    const auto list = doc.find("bundles");
    if (list == doc.end()) return;
    // Set for an empty list too, so Build still writes a manifest then.
    m_listed = true;

    std::map<std::string, std::string> bundleOfPath;
    for (const auto& described : BundleDescription::ParseList(*list, m_where))
        m_bundles.push_back(FindAssets(described, bundleOfPath));
}

BundleBuilder::Bundle BundleBuilder::FindAssets(const BundleDescription& described,
                                                std::map<std::string, std::string>& bundleOfPath) const {
    const auto fail = [&](const std::string& problem) {
        throw Engine::IoError(m_where + ": bundle " + Quoted(described.name) + ": " + problem);
    };
    Bundle bundle{described.name, described.dependencies, {}};
    // Position in bundle.assets by path, for this bundle only. It is looked up before
    // bundleOfPath, so a repeat inside the bundle is merged and only a file of an earlier bundle
    // counts as a clash.
    std::map<std::string, size_t> indexOfPath;
    for (const auto& entry : described.assets) {
        const std::vector<std::string> files = entry.pattern.FindFiles(m_root);
        if (files.empty())
            fail(entry.pattern.HasWildcards()
                     ? Quoted(entry.pattern.Text()) + " matches no file"
                     : "no such file " + (fs::path(m_root) / entry.pattern.Text()).string());
        for (const auto& path : files) {
            // Overlapping patterns of one bundle name a file once; its index members come from one entry.
            if (const auto known = indexOfPath.find(path); known != indexOfPath.end()) {
                Asset& asset = bundle.assets[known->second];
                if (!entry.record.empty() && !asset.record.empty())
                    fail(path + " is given index members (\"sprites\") by two entries");
                // Either order of entries works: one with index members fills in a file found
                // earlier without them, and one without them leaves the earlier ones in place.
                if (!entry.record.empty()) asset.record = entry.record;
                continue;
            }
            const auto [owner, added] = bundleOfPath.emplace(path, described.name);
            if (!added)
                fail("the asset key " + AssetKey(path) + " (" + path + ") is also in bundle " +
                     Quoted(owner->second) + "; each asset belongs to one bundle");
            indexOfPath.emplace(path, bundle.assets.size());
            bundle.assets.push_back({path, entry.record});
        }
    }
    return bundle;
}

void BundleBuilder::Build(const std::string& outDir,
                          const std::function<void(const std::string&)>& step) const {
    if (!m_listed) return;
    const fs::path out(outDir);
    std::vector<ManifestBundle> records;
    for (const Bundle& bundle : m_bundles) {
        Engine::AssetBundleWriter writer(bundle.name);
        for (const auto& dep : bundle.dependencies) writer.AddDependency(dep);
        ManifestBundle record{bundle.name, 0, 0, bundle.dependencies, {}};
        for (const Asset& asset : bundle.assets) {
            const fs::path file = fs::path(m_root) / asset.path;
            std::vector<std::uint8_t> bytes = Engine::ReadFileBytes(file.string());
            writer.AddAsset(asset.path, bytes, {}, asset.record);
            // The last index record is taken as that of the asset just added, so the check must
            // stay between this AddAsset and the next.
            CheckAsset(writer.GetIndex().GetRecords().back(), bytes, file, bundle.name);
            record.files.push_back({FileName(asset.path), asset.path});
        }
        const fs::path target = out / TesselFramework::FileUtils::Md5Path(bundle.name, ".ast");
        writer.Save(target.string());
        // The size is known only once the writer has saved, so it is read back from the file.
        record.fileSize = static_cast<std::int64_t>(fs::file_size(target));
        const size_t count = bundle.assets.size();
        step("bundle " + bundle.name + ": " + std::to_string(count) +
             (count == 1 ? " asset, " : " assets, ") + std::to_string(record.fileSize) + " bytes");
        records.push_back(std::move(record));
    }

    std::map<std::string, const ManifestBundle*> byName;
    // The map points into records, so it is filled only after the last push_back, which could move
    // the elements.
    for (const auto& record : records) byName.emplace(record.name, &record);
    ManifestWriter manifest;
    // Works on a copy, since the record is moved into the manifest while RetainedSize still needs
    // the originals for later bundles.
    for (ManifestBundle record : records) {
        record.retainedSize = RetainedSize(record.name, byName);
        manifest.Add(std::move(record));
    }
    manifest.Save((out / TesselFramework::FileUtils::Md5Path(ManifestWriter::kFileName, ".ast")).string());
    step(std::string(ManifestWriter::kFileName) + ": " + std::to_string(records.size()) + " bundles");
}

}  // namespace TesselApp
