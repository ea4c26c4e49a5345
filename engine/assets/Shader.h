#pragma once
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

private:
    std::set<std::vector<std::string>> m_variants;
};

}  // namespace Engine
