#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReferences.h"

namespace Engine {

class Engine;
class SceneObject;

// A stored tree of scene objects and components (see SceneObjectBuilder for
// the node form) that is copied into a scene by Instantiate. The assets its
// components refer to are loaded with it and held while it lives.
class TemplateObject : public Asset {
public:
    static constexpr AssetType kType = AssetType::TemplateObject;
    using Asset::Asset;

    // Raises FormatError for a tree that is not a node description.
    static std::shared_ptr<TemplateObject> FromJson(std::string name, nlohmann::json tree);

    AssetType GetType() const override { return kType; }
    void ResolveReferences(const AssetLookup& lookup) override;

    // A new copy under `parent` (null: a root of the active scene), its root
    // named after the tree's root with "(Clone)" after it. Raises
    // NullObjectError for a destroyed template.
    SceneObject* Instantiate(Engine& engine, SceneObject* parent = nullptr) const;

    const nlohmann::json& GetTree() const { return m_tree; }

protected:
    void ReleaseContent() override;

private:
    nlohmann::json m_tree;
    AssetReferences m_refs;
};

}  // namespace Engine
