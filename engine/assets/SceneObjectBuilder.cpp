/*
 * Turns JSON node descriptions into live objects with transforms, components and children.
 * Validate checks the shape of a whole tree beforehand, and the building code relies on it. Build
 * then creates each root inactive, fills it recursively, resolves the references between objects
 * and only then activates the roots. Components with an unknown class or bad fields are skipped
 * with a warning, so the rest of the tree is still built.
 */
#include "engine/assets/SceneObjectBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonValues.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

void Expect(bool ok, const std::string& what) {
    if (!ok) throw FormatError("object description: " + what);
}

glm::vec3 VectorOr(const nlohmann::json& node, const char* field, const glm::vec3& fallback) {
    const auto it = node.find(field);
    return it == node.end() ? fallback : ReadVector<3>(*it, std::string("\"") + field + "\"");
}

}  // namespace

// Each optional field is read with a default of the right type, so leaving it out passes and only
// a wrong type raises. Class names and component fields are not looked up here; AddComponent deals
// with those.
void SceneObjectBuilder::Validate(const nlohmann::json& node) {
    Expect(node.is_object(), "a node is a JSON object");
    Expect(node.value("name", nlohmann::json("")).is_string(), "\"name\" is a string");
    Expect(node.value("tag", nlohmann::json("")).is_string(), "\"tag\" is a string");
    Expect(node.value("layer", nlohmann::json(0)).is_number_integer(), "\"layer\" is an integer");
    Expect(node.value("active", nlohmann::json(true)).is_boolean(), "\"active\" is true or false");
    Expect(node.value("static", nlohmann::json(false)).is_boolean(), "\"static\" is true or false");
    // The vectors are thrown away; reading them is the check.
    for (const char* field : {"position", "rotation", "scale"}) VectorOr(node, field, glm::vec3(0.0f));
    const auto components = node.value("components", nlohmann::json::array());
    Expect(components.is_array(), "\"components\" is a list");
    // "class" has a null default, so unlike the other fields it is required.
    for (const auto& c : components)
        Expect(c.is_object() && c.value("class", nlohmann::json()).is_string() &&
                   c.value("enabled", nlohmann::json(true)).is_boolean(),
               "each component has a \"class\" name");
    const auto children = node.value("children", nlohmann::json::array());
    Expect(children.is_array(), "\"children\" is a list");
    for (const auto& child : children) Validate(child);
}

std::vector<SceneObject*> SceneObjectBuilder::Build(const nlohmann::json& nodes, SceneObject* parent,
                                                    const std::string& defaultName,
                                                    const std::string& rootSuffix) {
    std::vector<SceneObject*> roots;
    std::vector<std::pair<std::string, SceneObject*>> named;
    for (const auto& node : nodes) {
        const std::string name = node.value("name", defaultName);
        SceneObject* root = m_engine.CreateSceneObject(name + rootSuffix, parent);
        // Keeps the tree under this root inactive until its references are set.
        root->SetActive(false);
        Fill(*root, node);
        roots.push_back(root);
        // Stored without the suffix, because paths use the names in the file: with suffix "#2",
        // root "Canvas" becomes "Canvas#2" but "/Canvas/Content" still finds it.
        named.emplace_back(name, root);
    }
    // Waits for the last root, since a path may lead from one root into another.
    m_objects.Resolve(named);
    // Each node made exactly one root, so the indices match.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(nodes[i].value("active", true));
    return roots;
}

void SceneObjectBuilder::Fill(SceneObject& object, const nlohmann::json& node) {
    object.SetTag(node.value("tag", object.GetTag()));
    object.SetLayer(node.value("layer", 0));
    object.SetStatic(node.value("static", false));
    Transform& transform = *object.GetTransform();
    transform.SetLocalPosition(VectorOr(node, "position", glm::vec3(0.0f)));
    // The file gives angles in degrees and glm takes radians: [0, 90, 0] is a quarter turn about
    // y, with w and y both about 0.707.
    transform.SetLocalRotation(glm::quat(glm::radians(VectorOr(node, "rotation", glm::vec3(0.0f)))));
    transform.SetLocalScale(VectorOr(node, "scale", glm::vec3(1.0f)));
    for (const auto& component : node.value("components", nlohmann::json::array()))
        AddComponent(object, component);
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        SceneObject* made = m_engine.CreateSceneObject(child.value("name", std::string()), &object);
        // A child can take its own state at once, because its root is still inactive.
        made->SetActive(child.value("active", true));
        Fill(*made, child);
    }
}

void SceneObjectBuilder::AddComponent(SceneObject& object, const nlohmann::json& description) {
    const auto className = description["class"].get<std::string>();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    auto component = registry.Create(className);
    const std::string where = m_source + ": component '" + className + "' on '" + object.GetName() + "'";
    if (!component) {
        Console::Instance().Warning(where + " is not a known class; skipped");
        return;
    }
    // Remembered so a failure can be undone: with 5 references waiting and 2 added before the
    // error, the list is cut back to 5. The 2 would otherwise be applied to a component that no
    // longer exists.
    const size_t references = m_objects.Count();
    try {
        registry.ReadFields(className, *component,
                            ComponentFields(description, m_refs, m_objects, object, where));
    } catch (const std::exception& e) {
        m_objects.DropAfter(references);
        Console::Instance().Warning(where + " has bad fields (" + e.what() + "); skipped");
        return;
    }
    // Set before attaching, so the object receives the component in its final state.
    component->SetEnabled(description.value("enabled", true));
    object.AddComponent(std::move(component));
}

}  // namespace Engine
