/*
 * Reads the "bundles" list of game.json into checked descriptions and stops at the first problem.
 * ParseList drives it: Reader takes each JSON item through its name, members, asset patterns and
 * dependencies, then CycleCheck walks the finished list. Whether a dependency exists can only be
 * judged at that point, since a bundle may name one that comes later in the list. Patterns are
 * kept as patterns here, not yet resolved to files.
 */
#include "app/BundleDescription.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/AssetType.h"
#include "engine/core/Errors.h"
#include "framework/core/AppConst.h"

namespace TesselApp {

namespace {

using nlohmann::json;

// Members people reach for that belong to the scripts, not the package.
const std::map<std::string, std::string> kMisplacedMembers = {
    {"aliveSeconds", "alive times are set by the scripts (ResourceManager.SetAssetAliveTime)"},
    {"aliveMinutes", "alive times are set by the scripts (ResourceManager.SetAssetAliveTime)"},
    {"group", "groups are chosen by each load call of the scripts"},
};

class Reader {
public:
    explicit Reader(std::string where) : m_where(std::move(where)) {}

    // Both forms throw, and [[noreturn]] lets a function such as ReadPattern end in one without a
    // return value.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw Engine::IoError(m_where + ": " + problem);
    }
    [[noreturn]] void Fail(const std::string& bundle, const std::string& problem) const {
        Fail("bundle \"" + bundle + "\": " + problem);
    }

    // The set decides and knownText is only its wording for the message, so the two must be
    // changed together. A member from kMisplacedMembers gets its own hint in place of that
    // wording.
    void CheckMembers(const json& object, const std::string& bundle, const std::set<std::string>& known,
                      const std::string& knownText) const {
        for (const auto& [key, value] : object.items()) {
            if (known.count(key)) continue;
            const auto hint = kMisplacedMembers.find(key);
            Fail(bundle, "unknown member \"" + key + "\" (" +
                             (hint != kMisplacedMembers.end() ? hint->second : "known: " + knownText) + ")");
        }
    }

    // Read before the other members because their messages use the name. Until then a bundle can
    // only be given by its place, counted from 1, so list index 0 is reported as "bundle #1".
    std::string ReadName(const json& item, size_t position) const {
        const auto name = item.find("name");
        if (name == item.end() || !name->is_string() || name->get<std::string>().empty())
            Fail("bundle #" + std::to_string(position + 1) + " has no \"name\"");
        std::string text = name->get<std::string>();
        // Bundles are stored under the hash of their name, beside the scripts and the manifest.
        if (text == "StreamingAssets.xml" || text.starts_with("Lua/") || text.starts_with("Lua_32/"))
            Fail(text, "the name is taken by the package's own files (StreamingAssets.xml, Lua/, Lua_32/)");
        return text;
    }

    AssetPattern ReadPattern(const std::string& text, const std::string& bundle) const {
        const std::string& root = TesselFramework::AppConst::ResourcesPath;
        if (text.size() < root.size())
            Fail(bundle, "\"" + text + "\" is shorter than the resources root " + root);
        if (!text.starts_with(root)) Fail(bundle, "\"" + text + "\" is not under the resources root " + root);
        // AssetPattern knows nothing of bundles, so its error is raised again with the game.json
        // path and the bundle in front.
        try {
            return AssetPattern(text);
        } catch (const Engine::ArgumentError& e) {
            Fail(bundle, e.what());
        }
    }

    BundleAssetEntry ReadAsset(const json& item, const std::string& bundle) const {
        if (item.is_string()) return {ReadPattern(item.get<std::string>(), bundle)};
        // Anything but an object becomes end(), so a number or a list gets the same message as an
        // object without "path".
        const auto path = item.is_object() ? item.find("path") : item.end();
        if (path == item.end() || !path->is_string())
            Fail(bundle, "each asset is a path pattern or an object with \"path\"");
        CheckMembers(item, bundle, {"path", "sprites"}, "path, sprites");
        BundleAssetEntry entry{ReadPattern(path->get<std::string>(), bundle)};
        entry.record = item;
        // What is left is handed on as index members. For an object with only "path" that is an
        // empty object, which BundleBuilder treats as no members given.
        entry.record.erase("path");
        // The type is judged from the pattern's own text, before any file is known, so the pattern
        // itself has to show that it means textures.
        if (entry.record.contains("sprites") &&
            Engine::AssetTypeForPath(entry.pattern.Text()) != Engine::AssetType::Texture2D)
            Fail(bundle, "\"" + entry.pattern.Text() + "\": sprites are cut from PNG files only");
        return entry;
    }

    // A missing list means no dependencies, and the written order is kept. Whether the names exist
    // is left to CycleCheck.
    std::vector<std::string> ReadDependencies(const json& item, const std::string& bundle) const {
        std::vector<std::string> deps;
        const auto list = item.find("dependencies");
        if (list == item.end()) return deps;
        if (!list->is_array()) Fail(bundle, "\"dependencies\" must be a list of bundle names");
        for (const auto& dep : *list) {
            if (!dep.is_string()) Fail(bundle, "\"dependencies\" must be a list of bundle names");
            const std::string name = dep.get<std::string>();
            if (std::find(deps.begin(), deps.end(), name) != deps.end())
                Fail(bundle, "the dependency \"" + name + "\" is listed twice");
            deps.push_back(name);
        }
        return deps;
    }

    BundleDescription ReadBundle(const json& item, size_t position) const {
        if (!item.is_object())
            Fail("bundle #" + std::to_string(position + 1) +
                 " must be an object with \"name\" and \"assets\"");
        BundleDescription bundle;
        bundle.name = ReadName(item, position);
        CheckMembers(item, bundle.name, {"name", "assets", "dependencies"}, "name, assets, dependencies");
        const auto assets = item.find("assets");
        if (assets == item.end() || !assets->is_array() || assets->empty())
            Fail(bundle.name, "\"assets\" must be a list of path patterns with at least one entry");
        for (const auto& asset : *assets) bundle.assets.push_back(ReadAsset(asset, bundle.name));
        bundle.dependencies = ReadDependencies(item, bundle.name);
        return bundle;
    }

private:
    std::string m_where;
};

// Depth-first walk that refuses a path back into itself; the loader only
// warns about cycles, so they are stopped here.
class CycleCheck {
public:
    CycleCheck(const std::vector<BundleDescription>& bundles, const Reader& reader)
        : m_bundles(bundles), m_reader(reader) {
        for (const auto& b : bundles) m_byName.emplace(b.name, &b);
    }

    void Run() {
        for (const auto& bundle : m_bundles) Visit(bundle);
    }

private:
    // m_path holds the bundles being visited, from the starting one down; m_done holds those whose
    // dependencies all passed, so a shared one is walked once. If a needs b, and b and c need each
    // other, the path is a, b, c when b comes up again: it is found open and "b -> c -> b" is
    // reported, without a, which is not part of the cycle.
    void Visit(const BundleDescription& bundle) {
        if (m_done.count(bundle.name)) return;
        const auto open = std::find(m_path.begin(), m_path.end(), bundle.name);
        if (open != m_path.end()) {
            std::string cycle;
            for (auto it = open; it != m_path.end(); ++it) cycle += *it + " -> ";
            m_reader.Fail("bundles depend on each other in a cycle: " + cycle + bundle.name);
        }
        m_path.push_back(bundle.name);
        for (const auto& dep : bundle.dependencies) {
            const auto found = m_byName.find(dep);
            if (found == m_byName.end())
                m_reader.Fail(bundle.name, "depends on \"" + dep + "\", which is not a bundle of this game");
            Visit(*found->second);
        }
        m_path.pop_back();
        // Marking the bundle done any earlier would let the first test of Visit hide a cycle that
        // leads back to it.
        m_done.insert(bundle.name);
    }

    const std::vector<BundleDescription>& m_bundles;
    const Reader& m_reader;
    // Points into the caller's vector, which must not change while the check runs.
    std::map<std::string, const BundleDescription*> m_byName;
    std::vector<std::string> m_path;
    std::set<std::string> m_done;
};

}  // namespace

std::vector<BundleDescription> BundleDescription::ParseList(const json& list, const std::string& where) {
    const Reader reader(where);
    if (!list.is_array()) reader.Fail("\"bundles\" must be a list of bundles");
    std::vector<BundleDescription> bundles;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        BundleDescription bundle = reader.ReadBundle(list[i], i);
        // Names must be unique before CycleCheck runs, as its map would keep only the first of
        // two.
        if (!names.insert(bundle.name).second) reader.Fail("two bundles are named \"" + bundle.name + "\"");
        bundles.push_back(std::move(bundle));
    }
    CycleCheck(bundles, reader).Run();
    return bundles;
}

}  // namespace TesselApp
