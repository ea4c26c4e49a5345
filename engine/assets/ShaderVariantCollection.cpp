/*
 * Turns a JSON list into shader entries in two stages. FromJson checks the form and stores the
 * keyword lists, keeping the document; ResolveReferences then fills in the shader pointers from it
 * and drops it. WarmUp passes the keyword lists on to the shaders, so it has an effect only after
 * resolving.
 */
#include "engine/assets/ShaderVariantCollection.h"

#include "engine/assets/AssetReferences.h"
#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<ShaderVariantCollection> ShaderVariantCollection::FromJson(std::string name,
                                                                           nlohmann::json json) {
    const auto shaders = json.is_object() ? json.find("shaders") : json.end();
    if (shaders == json.end() || !shaders->is_array())
        throw FormatError("a shader variant collection needs \"shaders\"");
    auto svc = std::make_shared<ShaderVariantCollection>(std::move(name));
    for (const auto& item : *shaders) {
        if (!item.is_object() || !AssetReferences::IsReference(item.value("shader", nlohmann::json())))
            throw FormatError("each shader entry needs a \"shader\" reference");
        Entry entry;
        try {
            // A missing "variants" means one variant without keywords, not an empty list, so the
            // entry still counts as 1.
            entry.variants = item.value("variants", std::vector<std::vector<std::string>>{{}});
        } catch (const nlohmann::json::exception&) {
            throw FormatError("\"variants\" is a list of keyword lists");
        }
        svc->m_entries.push_back(std::move(entry));
    }
    // Moved only after the loop, which still reads the array inside this document.
    svc->m_json = std::move(json);
    return svc;
}

void ShaderVariantCollection::ResolveReferences(const AssetLookup& lookup) {
    AssetReferences refs;
    refs.Resolve(m_json, lookup, GetName());
    const auto& shaders = m_json["shaders"];
    // Entries were pushed one per array element, so index i means the same shader in both lists.
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].shader = refs.Get<Shader>(shaders[i]["shader"]);
    m_json = nullptr;
}

void ShaderVariantCollection::WarmUp() {
    for (const auto& entry : m_entries)
        if (entry.shader)
            for (const auto& keywords : entry.variants) entry.shader->WarmUp(keywords);
    m_warmedUp = true;
}

// Counts listed variants, including those of entries whose shader is null and which WarmUp skips.
size_t ShaderVariantCollection::GetVariantCount() const {
    size_t count = 0;
    for (const auto& entry : m_entries) count += entry.variants.size();
    return count;
}

void ShaderVariantCollection::ReleaseContent() {
    m_entries.clear();
    m_json = nullptr;
}

}  // namespace Engine
