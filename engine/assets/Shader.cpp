#include "engine/assets/Shader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<Shader> Shader::FromJson(const std::string& fallbackName, const nlohmann::json& json) {
    if (!json.is_object()) throw FormatError("a shader is a JSON object");
    const auto name = json.find("name");
    if (name == json.end()) return std::make_shared<Shader>(fallbackName);
    if (!name->is_string()) throw FormatError("the shader name is not a string");
    return std::make_shared<Shader>(name->get<std::string>());
}

void Shader::WarmUp(std::vector<std::string> keywords) {
    std::sort(keywords.begin(), keywords.end());
    m_variants.insert(std::move(keywords));
}

bool Shader::IsWarmedUp(std::vector<std::string> keywords) const {
    std::sort(keywords.begin(), keywords.end());
    return m_variants.count(keywords) > 0;
}

}  // namespace Engine
