/*
 * Walks an asset's JSON for reference objects and loads each distinct key once into m_resolved,
 * from which Get answers without loading anything. Resolve therefore has to run before Get. The
 * map's shared pointers keep the referenced assets alive for as long as it holds them.
 */
#include "engine/assets/AssetReferences.h"

#include "engine/core/Console.h"

namespace Engine {

bool AssetReferences::IsReference(const nlohmann::json& value) {
    return value.is_object() && value.contains("asset") && value["asset"].is_string();
}

void AssetReferences::Resolve(const nlohmann::json& node, const AssetLookup& lookup,
                              const std::string& owner) {
    if (IsReference(node)) {
        const std::string key = node["asset"].get<std::string>();
        // Misses are stored too, as empty lists, so a repeated key costs neither a second lookup
        // nor a second warning.
        if (m_resolved.count(key)) return;
        AssetList found = lookup ? lookup(key) : AssetList{};
        if (found.empty())
            Console::Instance().Warning("'" + owner + "' refers to the missing asset '" + key + "'");
        m_resolved.emplace(key, std::move(found));
        return;
    }
    if (node.is_structured())
        for (const auto& child : node) Resolve(child, lookup, owner);
}

std::shared_ptr<Asset> AssetReferences::Get(const nlohmann::json& reference, AssetType type) const {
    if (!IsReference(reference)) return nullptr;
    auto it = m_resolved.find(reference["asset"].get<std::string>());
    if (it == m_resolved.end()) return nullptr;
    const auto name = reference.find("name");
    return FindAsset(it->second, type,
                     name != reference.end() && name->is_string() ? name->get<std::string>() : "");
}

}  // namespace Engine
