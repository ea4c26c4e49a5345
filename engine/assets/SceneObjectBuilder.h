#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetReferences.h"
#include "engine/assets/ObjectReferences.h"

namespace Engine {

class Engine;
class SceneObject;

// Builds scene objects from node descriptions, the body of template objects
// and scene files:
//   {"name": "Button", "tag": "Untagged", "layer": 0, "active": true, "static": false,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"class": "AudioSource", "enabled": true, ...fields}],
//    "children": [node, ...]}
// Every member is optional; "rotation" is in Euler degrees. Components are
// made through the ComponentRegistry; an unknown class, or fields its reader
// rejects, give a console warning and the component is skipped. Fields may
// refer to other objects of the same nodes (ObjectReferences); those are
// applied after every tree is built, before the trees are activated.
class SceneObjectBuilder {
public:
    // Raises FormatError for a node tree not of the form above (component
    // fields are checked when they are read).
    static void Validate(const nlohmann::json& node);

    // `source` names the template or scene in warnings.
    SceneObjectBuilder(Engine& engine, const AssetReferences& refs, std::string source)
        : m_engine(engine), m_refs(refs), m_source(std::move(source)) {}

    // Builds every node of `nodes` as a root under `parent` (null: a root of
    // the active scene); a root without a "name" takes `defaultName`, and
    // every root name gets `rootSuffix`. The trees are built inactive and
    // then activated in order, so creation hooks see whole trees.
    std::vector<SceneObject*> Build(const nlohmann::json& nodes, SceneObject* parent,
                                    const std::string& defaultName, const std::string& rootSuffix);

private:
    void Fill(SceneObject& object, const nlohmann::json& node);
    void AddComponent(SceneObject& object, const nlohmann::json& description);

    Engine& m_engine;
    const AssetReferences& m_refs;
    std::string m_source;
    ObjectReferences m_objects;
};

}  // namespace Engine
