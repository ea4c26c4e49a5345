/*
 * Looks values up with find rather than operator[], so reading an unset name does not insert it
 * and HasFloat, HasVector and IsEmpty keep their answers.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    const auto found = m_floats.find(name);
    return found == m_floats.end() ? 0.0f : found->second;
}

glm::vec4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    const auto found = m_vectors.find(name);
    return found == m_vectors.end() ? glm::vec4(0) : found->second;
}

void MaterialPropertyBlock::Clear() {
    m_floats.clear();
    m_vectors.clear();
}

}  // namespace Engine
