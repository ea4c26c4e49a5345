#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetReferences.h"
#include "engine/assets/ObjectReferences.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// The fields of one component in a template or scene file, handed to the
// component's field reader before the component joins its object.
class ComponentFields {
public:
    ComponentFields(const nlohmann::json& object, const AssetReferences& refs)
        : m_json(object), m_refs(refs) {}
    // Fields of a component of `owner` in a file whose object references
    // `objects` collects; `where` names the component in warnings.
    ComponentFields(const nlohmann::json& object, const AssetReferences& refs, ObjectReferences& objects,
                    SceneObject& owner, std::string where)
        : m_json(object), m_refs(refs), m_objects(&objects), m_owner(&owner), m_where(std::move(where)) {}

    const nlohmann::json& Json() const { return m_json; }

    // The field's value, or `fallback` when it is absent; raises FormatError
    // when the value has another type.
    template <class T>
    T Get(const char* field, T fallback) const {
        const auto it = m_json.find(field);
        if (it == m_json.end()) return fallback;
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw FormatError(std::string("field '") + field + "': " + e.what());
        }
    }
    // [x, y], [x, y, z] and [r, g, b, a] lists.
    glm::vec2 GetVector2(const char* field, const glm::vec2& fallback) const;
    glm::vec3 GetVector3(const char* field, const glm::vec3& fallback) const;
    glm::vec4 GetVector4(const char* field, const glm::vec4& fallback) const;

    // The asset a reference field points at; null when the field is absent or
    // its asset was not found.
    template <class A>
    std::shared_ptr<A> GetAsset(const char* field) const {
        const auto it = m_json.find(field);
        return it == m_json.end() ? nullptr : m_refs.Get<A>(*it);
    }

    // A list of asset references; entries whose asset was not found are left
    // out. A value that is not a list raises FormatError.
    template <class A>
    std::vector<std::shared_ptr<A>> GetAssets(const char* field) const {
        std::vector<std::shared_ptr<A>> assets;
        const auto it = m_json.find(field);
        if (it == m_json.end()) return assets;
        if (!it->is_array()) throw FormatError(std::string("field '") + field + "': not a list of assets");
        for (const auto& entry : *it)
            if (auto asset = m_refs.Get<A>(entry)) assets.push_back(std::move(asset));
        return assets;
    }

    // A field naming another object of the same file ({"object": "path"},
    // see ObjectReferences): `apply` gets that object (SceneObject) or its
    // component of class C once the file's tree is built. A C the object
    // does not have is a console warning. Fields read outside a file have
    // no objects to refer to and raise FormatError.
    template <class C>
    void GetReference(const char* field, std::function<void(C*)> apply) const {
        const auto it = m_json.find(field);
        if (it == m_json.end()) return;
        AddReference<C>(field, *it, std::move(apply), m_where + ", field '" + field + "'");
    }
    // A field listing objects of the same file ([{"object": "A"}, ...]):
    // `apply` gets the targets in list order; an entry that leads nowhere is
    // a console warning and left out. A value that is not a list raises
    // FormatError.
    template <class C>
    void GetReferences(const char* field, std::function<void(C*)> apply) const {
        const auto it = m_json.find(field);
        if (it == m_json.end()) return;
        if (!it->is_array())
            throw FormatError(std::string("field '") + field + "': not a list of references");
        for (size_t i = 0; i < it->size(); ++i)
            AddReference<C>(field, (*it)[i], apply,
                            m_where + ", field '" + field + "[" + std::to_string(i) + "]'");
    }

private:
    const nlohmann::json& m_json;
    const AssetReferences& m_refs;
    ObjectReferences* m_objects = nullptr;
    SceneObject* m_owner = nullptr;
    std::string m_where;

    template <class C>
    void AddReference(const char* field, const nlohmann::json& value, std::function<void(C*)> apply,
                      const std::string& where) const {
        if (!m_objects) throw FormatError(std::string("field '") + field + "': no objects to refer to here");
        m_objects->Add(
            *m_owner, value,
            [apply = std::move(apply)](SceneObject& target) {
                if constexpr (std::is_same_v<C, SceneObject>) {
                    apply(&target);
                } else if (C* component = target.GetComponent<C>()) {
                    apply(component);
                } else {
                    throw FormatError("'" + target.GetName() + "' has no such component");
                }
            },
            where);
    }
};

}  // namespace Engine
