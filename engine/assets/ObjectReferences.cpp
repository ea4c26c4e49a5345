/*
 * Collects references between objects while a tree is being built and applies them once it is
 * complete, since a path may lead to an object that does not exist yet. Add stores the starting
 * object, path and setter; Resolve walks each path with Follow, calls the setter and empties the
 * list. The starting objects are held as plain pointers and must live until then.
 */
#include "engine/assets/ObjectReferences.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace Engine {

bool ObjectReferences::IsReference(const nlohmann::json& value) {
    return value.is_object() && value.size() == 1 && value.contains("object") && value["object"].is_string();
}

void ObjectReferences::Add(SceneObject& from, const nlohmann::json& value, Apply apply, std::string where) {
    if (!IsReference(value)) throw FormatError(where + ": an object reference is {\"object\": \"path\"}");
    m_pending.push_back({&from, value["object"].get<std::string>(), std::move(apply), std::move(where)});
}

// Takes one name per turn: "/Canvas/Content" finds "Canvas" among the roots, then its child
// "Content". An empty path is the starting object itself.
SceneObject* ObjectReferences::Follow(SceneObject* from, const std::string& path,
                                      const std::vector<std::pair<std::string, SceneObject*>>& roots) {
    std::string_view rest = path;
    SceneObject* at = from;
    bool fromRoots = false;
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        at = nullptr;
        fromRoots = true;
    }
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Doubled and trailing slashes give empty names, which count as no step.
        if (name.empty() || name == ".") continue;
        if (fromRoots) {
            fromRoots = false;
            // Of several roots with the same name the first wins.
            for (const auto& [rootName, root] : roots)
                if (rootName == name) {
                    at = root;
                    break;
                }
        } else if (name == "..") {
            at = at->GetParent();
        } else {
            at = at->FindChild(name);
        }
        if (!at) return nullptr;
    }
    // Still set when the path named no root, as in "/" alone.
    return fromRoots ? nullptr : at;
}

void ObjectReferences::Resolve(const std::vector<std::pair<std::string, SceneObject*>>& roots) {
    for (Pending& pending : m_pending) {
        SceneObject* target = Follow(pending.from, pending.path, roots);
        if (!target) {
            Console::Instance().Warning(pending.where + ": no object at '" + pending.path + "'; left unset");
            continue;
        }
        // Caught per reference, so one failing setter does not stop the rest.
        try {
            pending.apply(*target);
        } catch (const std::exception& e) {
            Console::Instance().Warning(pending.where + ": " + e.what() + "; left unset");
        }
    }
    m_pending.clear();
}

}  // namespace Engine
