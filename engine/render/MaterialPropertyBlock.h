#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace Engine {

// Per-renderer values drawn over its materials' own, without copying the
// shared materials (a clip rectangle per particle effect, say).
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    void SetVector(const std::string& name, const glm::vec4& value) { m_vectors[name] = value; }
    bool HasFloat(const std::string& name) const { return m_floats.count(name) > 0; }
    bool HasVector(const std::string& name) const { return m_vectors.count(name) > 0; }
    // Unset values read as 0 and a zero vector.
    float GetFloat(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    bool IsEmpty() const { return m_floats.empty() && m_vectors.empty(); }
    void Clear();

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, glm::vec4> m_vectors;
};

}  // namespace Engine
