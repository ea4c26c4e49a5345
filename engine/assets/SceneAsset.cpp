/*
 * Keeps a scene file's checked node descriptions and builds objects from them on request, after
 * ResolveReferences has filled the asset references that the builder uses.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/assets/SceneObjectBuilder.h"
#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<SceneAsset> SceneAsset::FromJson(std::string name, nlohmann::json json) {
    if (!json.is_object() || !json.value("objects", nlohmann::json()).is_array())
        throw FormatError("a scene file needs an \"objects\" list");
    // Build reads the nodes without checking their shape again, so a bad one has to be refused
    // here.
    for (const auto& node : json["objects"]) SceneObjectBuilder::Validate(node);
    auto scene = std::make_shared<SceneAsset>(std::move(name));
    scene->m_objects = std::move(json["objects"]);
    return scene;
}

void SceneAsset::ResolveReferences(const AssetLookup& lookup) {
    m_refs.Resolve(m_objects, lookup, GetName());
}

std::vector<SceneObject*> SceneAsset::Build(Engine& engine) const {
    // Released content is a JSON null, which iterates as empty, so without this check a destroyed
    // scene would silently build nothing.
    if (IsDestroyed()) throw NullObjectError("the scene asset '" + GetName() + "' was destroyed");
    SceneObjectBuilder builder(engine, m_refs, GetName());
    return builder.Build(m_objects, nullptr, "", "");
}

void SceneAsset::ReleaseContent() {
    m_objects = nullptr;
    m_refs.Clear();
}

}  // namespace Engine
