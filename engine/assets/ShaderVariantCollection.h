#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Shader.h"

namespace Engine {

// A list of shaders with the keyword variants to prepare before they are
// first drawn:
//   {"shaders": [{"shader": {"asset": KEY}, "variants": [[], ["FOG_ON"]]}]}
class ShaderVariantCollection : public Asset {
public:
    static constexpr AssetType kType = AssetType::ShaderVariantCollection;
    using Asset::Asset;

    // Raises FormatError for a document not of the form above.
    static std::shared_ptr<ShaderVariantCollection> FromJson(std::string name, nlohmann::json json);

    AssetType GetType() const override { return kType; }
    void ResolveReferences(const AssetLookup& lookup) override;

    // Prepares every listed variant of every shader that was found.
    void WarmUp();
    bool IsWarmedUp() const { return m_warmedUp; }
    size_t GetShaderCount() const { return m_entries.size(); }
    size_t GetVariantCount() const;

protected:
    void ReleaseContent() override;

private:
    struct Entry {
        std::shared_ptr<Shader> shader;  // null while unresolved or missing
        std::vector<std::vector<std::string>> variants;
    };
    nlohmann::json m_json;  // kept until its references are resolved
    std::vector<Entry> m_entries;
    bool m_warmedUp = false;
};

}  // namespace Engine
