/*
 * Reads a shader's name from JSON, remembers which keyword sets were prepared, and passes global
 * values on to the running engine's ShaderGlobals. The global calls keep nothing here: each
 * fetches the system afresh, so values belong to whichever engine is current at the call. Property
 * ids come from a separate table that needs no engine.
 */
#include "engine/assets/Shader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/render/ShaderGlobals.h"

namespace Engine {
namespace {

ShaderGlobals& Globals() {
    return Engine::Current().GetSystem<ShaderGlobals>();
}

}  // namespace

std::shared_ptr<Shader> Shader::FromJson(const std::string& fallbackName, const nlohmann::json& json) {
    if (!json.is_object()) throw FormatError("a shader is a JSON object");
    const auto name = json.find("name");
    if (name == json.end()) return std::make_shared<Shader>(fallbackName);
    if (!name->is_string()) throw FormatError("the shader name is not a string");
    return std::make_shared<Shader>(name->get<std::string>());
}

void Shader::WarmUp(std::vector<std::string> keywords) {
    // Sorting gives a set one stored form, so {"B", "A"} and {"A", "B"} share an entry; IsWarmedUp
    // must sort the same way to find it.
    std::sort(keywords.begin(), keywords.end());
    m_variants.insert(std::move(keywords));
}

bool Shader::IsWarmedUp(std::vector<std::string> keywords) const {
    std::sort(keywords.begin(), keywords.end());
    return m_variants.count(keywords) > 0;
}

int Shader::PropertyToID(const std::string& name) {
    static std::unordered_map<std::string, int> ids;
    // emplace keeps an existing entry and returns it, so one call both looks up and assigns. A new
    // name gets the table size before insertion: 0, then 1.
    return ids.emplace(name, static_cast<int>(ids.size())).first->second;
}

void Shader::SetGlobalFloat(int id, float value) {
    Globals().SetFloat(id, value);
}
float Shader::GetGlobalFloat(int id) {
    return Globals().GetFloat(id);
}
void Shader::SetGlobalVector(int id, const glm::vec4& value) {
    Globals().SetVector(id, value);
}
glm::vec4 Shader::GetGlobalVector(int id) {
    return Globals().GetVector(id);
}
void Shader::SetGlobalFloatArray(int id, std::vector<float> values) {
    Globals().SetFloatArray(id, std::move(values));
}
std::vector<float> Shader::GetGlobalFloatArray(int id) {
    return Globals().GetFloatArray(id);
}
void Shader::SetGlobalVectorArray(int id, std::vector<glm::vec4> values) {
    Globals().SetVectorArray(id, std::move(values));
}
std::vector<glm::vec4> Shader::GetGlobalVectorArray(int id) {
    return Globals().GetVectorArray(id);
}

}  // namespace Engine
