/*
 * Keeps a validated node tree and the assets it refers to, and builds a fresh copy of it on
 * request. References are resolved between FromJson and the first Instantiate, since the builder
 * reads them from m_refs.
 */
#include "engine/assets/TemplateObject.h"

#include "engine/assets/SceneObjectBuilder.h"
#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<TemplateObject> TemplateObject::FromJson(std::string name, nlohmann::json tree) {
    SceneObjectBuilder::Validate(tree);
    auto asset = std::make_shared<TemplateObject>(std::move(name));
    asset->m_tree = std::move(tree);
    return asset;
}

void TemplateObject::ResolveReferences(const AssetLookup& lookup) {
    m_refs.Resolve(m_tree, lookup, GetName());
}

SceneObject* TemplateObject::Instantiate(Engine& engine, SceneObject* parent) const {
    if (IsDestroyed())
        throw NullObjectError("Instantiate: the template object '" + GetName() + "' was destroyed");
    SceneObjectBuilder builder(engine, m_refs, GetName());
    // Build takes a list of roots, so the tree is wrapped in a one-element array and front() is
    // its only root.
    return builder.Build(nlohmann::json::array({m_tree}), parent, GetName(), "(Clone)").front();
}

void TemplateObject::ReleaseContent() {
    m_tree = nullptr;
    m_refs.Clear();
}

}  // namespace Engine
