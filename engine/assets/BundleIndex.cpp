/*
 * Reads, searches and writes the list of assets in a bundle. Parse checks each JSON item, fills in
 * the type and entry it leaves out and passes the record to Add; ToJson turns the records back
 * into JSON. Records stay in index order in m_records, while m_byKey maps a key to its position
 * there, so the two have to change together.
 */
#include "engine/assets/BundleIndex.h"

#include "engine/assets/JsonValues.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

// Only an absent field takes the fallback; a present one that is not a string, null included,
// raises.
std::string OptionalString(const nlohmann::json& json, const char* field, const std::string& fallback) {
    const auto it = json.find(field);
    if (it == json.end()) return fallback;
    if (!it->is_string()) throw FormatError(std::string("index field \"") + field + "\" is not a string");
    return it->get<std::string>();
}

// Matches whole path parts from the end: "levels/one.scene" ends with "one.scene" but not with
// "e.scene", as a slash or the start of the key must come before the match.
bool EndsWithPathPart(std::string_view key, std::string_view name) {
    if (name.empty() || key.size() < name.size() || key.substr(key.size() - name.size()) != name)
        return false;
    return key.size() == name.size() || key[key.size() - name.size() - 1] == '/';
}

}  // namespace

std::string AssetRecord::AssetName() const {
    const size_t slash = key.find_last_of('/');
    std::string file = slash == std::string::npos ? key : key.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    // Only the last extension goes: "ui/atlas.v2.png" gives "atlas.v2". A leading dot counts as
    // part of the name, so ".config" stays whole.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

bool AssetRecord::Provides(AssetType wanted) const {
    // A texture record answers for sprites too, because decoding it is what makes them.
    return wanted == AssetType::Any || wanted == type ||
           (type == AssetType::Texture2D && wanted == AssetType::Sprite);
}

BundleIndex BundleIndex::Parse(const std::vector<std::uint8_t>& bytes) {
    const nlohmann::json json = ParseJson(bytes, "the bundle index");
    if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array())
        throw FormatError("the bundle index needs an \"assets\" list");
    BundleIndex index;
    index.m_name = OptionalString(json, "name", "");
    for (const auto& dep : json.value("dependencies", nlohmann::json::array())) {
        if (!dep.is_string()) throw FormatError("bundle dependencies are names");
        index.m_dependencies.push_back(dep.get<std::string>());
    }
    for (const auto& item : json["assets"]) {
        if (!item.is_object()) throw FormatError("each index asset is a JSON object");
        AssetRecord record;
        record.key = OptionalString(item, "key", "");
        if (record.key.empty()) throw FormatError("an index asset has no \"key\"");
        // The type derived from the path is turned into its name, so that given and derived types
        // go through the same check.
        const auto typeName = OptionalString(item, "type", AssetTypeName(AssetTypeForPath(record.key)));
        const auto type = ParseAssetType(typeName);
        // Sprites come out of texture records, so an item cannot declare one by itself.
        if (!type || *type == AssetType::Sprite)
            throw FormatError("unknown asset type \"" + typeName + "\" of " + record.key);
        record.type = *type;
        record.entry = OptionalString(item, "entry", record.key);
        // Keeps the whole item, so that fields not read here, such as "sprites", reach the decoder
        // and survive ToJson.
        record.json = item;
        // Tested before Add so that a duplicate in the file raises FormatError and not Add's
        // ArgumentError.
        if (index.Find(record.key)) throw FormatError("the index lists " + record.key + " twice");
        index.Add(std::move(record));
    }
    return index;
}

nlohmann::json BundleIndex::ToJson() const {
    nlohmann::json assets = nlohmann::json::array();
    for (const auto& record : m_records) {
        nlohmann::json item = record.json;
        // These three overwrite the kept item, so a type or entry that Parse filled in is written
        // out explicitly.
        item["key"] = record.key;
        item["type"] = AssetTypeName(record.type);
        item["entry"] = record.entry;
        assets.push_back(std::move(item));
    }
    return {{"name", m_name}, {"dependencies", m_dependencies}, {"assets", std::move(assets)}};
}

void BundleIndex::Add(AssetRecord record) {
    if (Find(record.key)) throw ArgumentError("the asset " + record.key + " is already in the index");
    // The size before the push is the position the record is about to take; the order of these two
    // lines matters.
    m_byKey.emplace(record.key, m_records.size());
    m_records.push_back(std::move(record));
}

const AssetRecord* BundleIndex::Find(std::string_view key) const {
    auto it = m_byKey.find(key);
    // The pointer leads into the vector, so a later Add may invalidate it.
    return it == m_byKey.end() ? nullptr : &m_records[it->second];
}

const AssetRecord* BundleIndex::FindScene(std::string_view name) const {
    // The first match in index order wins. The key "levels/one.scene" is found by "one",
    // "one.scene" or the full key, but not by "levels/one".
    for (const auto& record : m_records)
        if (record.type == AssetType::SceneAsset &&
            (record.AssetName() == name || EndsWithPathPart(record.key, name)))
            return &record;
    return nullptr;
}

}  // namespace Engine
