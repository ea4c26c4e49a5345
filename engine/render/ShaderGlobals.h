#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace Engine {

class Engine;

// Values every shader can read, set by name or by property id
// (Shader::PropertyToID). One set per engine, so a second engine in the
// same process starts clean. Unset values read as 0, a zero vector or an
// empty array. Main thread only.
class ShaderGlobals : public EngineSystem {
public:
    explicit ShaderGlobals(Engine&) {}

    void SetFloat(int id, float value) { m_floats[id] = value; }
    float GetFloat(int id) const;
    void SetVector(int id, const glm::vec4& value) { m_vectors[id] = value; }
    glm::vec4 GetVector(int id) const;
    void SetFloatArray(int id, std::vector<float> values) { m_floatArrays[id] = std::move(values); }
    const std::vector<float>& GetFloatArray(int id) const;
    void SetVectorArray(int id, std::vector<glm::vec4> values) { m_vectorArrays[id] = std::move(values); }
    const std::vector<glm::vec4>& GetVectorArray(int id) const;

private:
    std::map<int, float> m_floats;
    std::map<int, glm::vec4> m_vectors;
    std::map<int, std::vector<float>> m_floatArrays;
    std::map<int, std::vector<glm::vec4>> m_vectorArrays;
};

}  // namespace Engine
