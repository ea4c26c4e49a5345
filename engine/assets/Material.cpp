/*
 * Builds materials from JSON in two steps. FromJson checks the document, stores numbers and
 * vectors at once and keeps the JSON; ResolveReferences then turns its references into shader and
 * texture objects and drops it. Between the two steps, referenced textures are not yet visible
 * through HasProperty or GetTexture.
 */
#include "engine/assets/Material.h"

#include "engine/assets/AssetReferences.h"
#include "engine/assets/JsonValues.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

bool IsTexture(const std::shared_ptr<Asset>& asset) {
    return asset &&
           (asset->GetType() == AssetType::Texture2D || asset->GetType() == AssetType::RenderTexture);
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(std::string name, nlohmann::json json) {
    if (!json.is_object()) throw FormatError("a material is a JSON object");
    const nlohmann::json shader = json.value("shader", nlohmann::json());
    if (!shader.is_string() && !AssetReferences::IsReference(shader))
        throw FormatError("a material needs a \"shader\" name or reference");
    // A shader given by reference leaves the name empty until SetShader takes it from the resolved
    // shader.
    auto material =
        std::make_shared<Material>(std::move(name), shader.is_string() ? shader.get<std::string>() : "");
    const nlohmann::json properties = json.value("properties", nlohmann::json::object());
    if (!properties.is_object()) throw FormatError("material properties are a JSON object");
    for (const auto& [property, value] : properties.items()) {
        // The value's form picks the map: 0.5 is a float and [1, 0, 0, 1] a vector, while [1, 0,
        // 0] is refused for having three numbers. References wait for ResolveReferences.
        if (value.is_number())
            material->m_floats[property] = value.get<float>();
        else if (value.is_array())
            material->m_vectors[property] = ReadVector<4>(value, "property '" + property + "'");
        else if (!AssetReferences::IsReference(value))
            throw FormatError("property '" + property + "' is not a number, a vector or a texture reference");
    }
    material->m_json = std::move(json);
    return material;
}

void Material::ResolveReferences(const AssetLookup& lookup) {
    AssetReferences refs;
    refs.Resolve(m_json, lookup, GetName());
    if (auto shader = refs.Get<Shader>(m_json["shader"])) SetShader(std::move(shader));
    const nlohmann::json properties = m_json.value("properties", nlohmann::json::object());
    for (const auto& [property, value] : properties.items()) {
        if (!AssetReferences::IsReference(value)) continue;
        // The property does not say which kind of texture it wants, so both are tried. If neither
        // is found it stays unset and HasProperty is false.
        auto texture = refs.Get(value, AssetType::Texture2D);
        if (!texture) texture = refs.Get(value, AssetType::RenderTexture);
        if (texture) m_textures[property] = std::move(texture);
    }
    m_json = nullptr;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    // Setting null drops the shader but keeps the last name.
    if (m_shader) m_shaderName = m_shader->GetName();
}

bool Material::HasProperty(const std::string& name) const {
    return m_floats.count(name) || m_vectors.count(name) || m_textures.count(name);
}

// Absent and zero look the same here; HasProperty tells them apart.
float Material::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetVector(const std::string& name) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? glm::vec4(0.0f) : it->second;
}

std::shared_ptr<Asset> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Asset> texture) {
    if (texture && !IsTexture(texture)) throw ArgumentError("'" + texture->GetName() + "' is not a texture");
    // Null is stored as an entry too, so HasProperty then gives true while GetTexture gives null.
    m_textures[name] = std::move(texture);
}

// The copy shares the shader and texture objects but has its own values. The JSON is not copied,
// so clone after ResolveReferences, or references still waiting are left out.
std::shared_ptr<Material> Material::Clone(std::string name) const {
    auto copy = std::make_shared<Material>(std::move(name), m_shaderName);
    copy->m_shader = m_shader;
    copy->m_floats = m_floats;
    copy->m_vectors = m_vectors;
    copy->m_textures = m_textures;
    return copy;
}

// Only this material's hold on the shader and textures ends; other owners keep them alive. The
// shader name stays.
void Material::ReleaseContent() {
    m_shader.reset();
    m_floats.clear();
    m_vectors.clear();
    m_textures.clear();
    m_json = nullptr;
}

}  // namespace Engine
