/*
 * Looks up two-, three- and four-number vector fields in a component's JSON. An absent field gives
 * the fallback, while a present one must be a list of exactly that many numbers: a null or shorter
 * list raises FormatError naming the field.
 */
#include "engine/assets/ComponentFields.h"

#include "engine/assets/JsonValues.h"

namespace Engine {

glm::vec2 ComponentFields::GetVector2(const char* field, const glm::vec2& fallback) const {
    const auto it = m_json.find(field);
    return it == m_json.end() ? fallback : ReadVector<2>(*it, std::string("field '") + field + "'");
}

glm::vec3 ComponentFields::GetVector3(const char* field, const glm::vec3& fallback) const {
    const auto it = m_json.find(field);
    return it == m_json.end() ? fallback : ReadVector<3>(*it, std::string("field '") + field + "'");
}

glm::vec4 ComponentFields::GetVector4(const char* field, const glm::vec4& fallback) const {
    const auto it = m_json.find(field);
    return it == m_json.end() ? fallback : ReadVector<4>(*it, std::string("field '") + field + "'");
}

}  // namespace Engine
