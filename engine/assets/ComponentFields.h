#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetReferences.h"
#include "engine/core/Errors.h"

namespace Engine {

// The fields of one component in a template or scene file, handed to the
// component's field reader before the component joins its object.
class ComponentFields {
public:
    ComponentFields(const nlohmann::json& object, const AssetReferences& refs)
        : m_json(object), m_refs(refs) {}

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
    // [x, y, z] and [r, g, b, a] lists.
    glm::vec3 GetVector3(const char* field, const glm::vec3& fallback) const;
    glm::vec4 GetVector4(const char* field, const glm::vec4& fallback) const;

    // The asset a reference field points at; null when the field is absent or
    // its asset was not found.
    template <class A>
    std::shared_ptr<A> GetAsset(const char* field) const {
        const auto it = m_json.find(field);
        return it == m_json.end() ? nullptr : m_refs.Get<A>(*it);
    }

private:
    const nlohmann::json& m_json;
    const AssetReferences& m_refs;
};

}  // namespace Engine
