#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Shader.h"

namespace Engine {

// A shader with property values: numbers, vectors (colours too) and textures.
//   {"shader": "UI/Default" or {"asset": KEY},
//    "properties": {"_Cutoff": 0.5, "_Color": [1, 0, 0, 1], "_MainTex": {"asset": KEY}}}
// Vectors and colours are four numbers.
class Material : public Asset {
public:
    static constexpr AssetType kType = AssetType::Material;
    Material(std::string name, std::string shaderName)
        : Asset(std::move(name)), m_shaderName(std::move(shaderName)) {}

    // Raises FormatError for a document not of the form above.
    static std::shared_ptr<Material> FromJson(std::string name, nlohmann::json json);

    AssetType GetType() const override { return kType; }
    // A new material with this one's shader and property values.
    std::shared_ptr<Material> Clone(std::string name) const;
    void ResolveReferences(const AssetLookup& lookup) override;

    const std::string& GetShaderName() const { return m_shaderName; }
    // The shader asset when the material refers to one; null when it names a shader only.
    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    bool HasProperty(const std::string& name) const;
    // Unknown properties read as 0, a zero vector and null.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    glm::vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const glm::vec4& value) { m_vectors[name] = value; }
    glm::vec4 GetColor(const std::string& name) const { return GetVector(name); }
    void SetColor(const std::string& name, const glm::vec4& rgba) { SetVector(name, rgba); }
    // A Texture2D or RenderTexture; other assets raise ArgumentError.
    std::shared_ptr<Asset> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Asset> texture);

protected:
    void ReleaseContent() override;

private:
    std::string m_shaderName;
    std::shared_ptr<Shader> m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, glm::vec4> m_vectors;
    std::map<std::string, std::shared_ptr<Asset>> m_textures;
    nlohmann::json m_json;  // kept until its references are resolved
};

}  // namespace Engine
