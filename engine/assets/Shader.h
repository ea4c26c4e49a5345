#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// A shader as the software renderer knows it: a name and the keyword
// variants that were prepared ahead of use.
class Shader : public Asset {
public:
    static constexpr AssetType kType = AssetType::Shader;
    using Asset::Asset;

    // {"name": "UI/Default"}; without a name the shader takes `fallbackName`.
    // Raises FormatError for anything else.
    static std::shared_ptr<Shader> FromJson(const std::string& fallbackName, const nlohmann::json& json);

    AssetType GetType() const override { return kType; }

    // Prepares the variant of this keyword set (order does not matter).
    void WarmUp(std::vector<std::string> keywords);
    bool IsWarmedUp(std::vector<std::string> keywords) const;

    // Global shader values of the running engine (InvalidOperationError
    // "no engine is running" without one); see ShaderGlobals. Ids are the
    // same for a name for the life of the process.
    static int PropertyToID(const std::string& name);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(const std::string& name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
    static void SetGlobalVector(int id, const glm::vec4& value);
    static void SetGlobalVector(const std::string& name, const glm::vec4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static glm::vec4 GetGlobalVector(int id);
    static glm::vec4 GetGlobalVector(const std::string& name) { return GetGlobalVector(PropertyToID(name)); }
    static void SetGlobalColor(const std::string& name, const glm::vec4& rgba) {
        SetGlobalVector(name, rgba);
    }
    static void SetGlobalFloatArray(int id, std::vector<float> values);
    static std::vector<float> GetGlobalFloatArray(int id);
    static void SetGlobalVectorArray(int id, std::vector<glm::vec4> values);
    static std::vector<glm::vec4> GetGlobalVectorArray(int id);

private:
    std::set<std::vector<std::string>> m_variants;
};

}  // namespace Engine
