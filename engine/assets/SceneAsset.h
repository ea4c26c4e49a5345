#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReferences.h"

namespace Engine {

class Engine;
class SceneObject;

// A scene file: its root objects as node descriptions (see SceneObjectBuilder).
//   {"objects": [node, ...]}
// The scene takes the asset's name (the file name without ".scene").
class SceneAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::SceneAsset;
    // The extension of scene files; asset keys of scene bundles end with it.
    static constexpr const char* kFileExtension = ".scene";
    using Asset::Asset;

    // Raises FormatError for a document not of the form above.
    static std::shared_ptr<SceneAsset> FromJson(std::string name, nlohmann::json json);

    AssetType GetType() const override { return kType; }
    void ResolveReferences(const AssetLookup& lookup) override;

    // Builds the root objects into the engine's active scene, in file order.
    // Raises NullObjectError for a destroyed scene asset.
    std::vector<SceneObject*> Build(Engine& engine) const;

protected:
    void ReleaseContent() override;

private:
    nlohmann::json m_objects;
    AssetReferences m_refs;
};

}  // namespace Engine
