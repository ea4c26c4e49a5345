#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// Triangles over a vertex list, with optional normals and texture coordinates:
//   {"vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "uv": [[u, v], ...],
//    "triangles": [0, 1, 2, ...]}
class Mesh : public Asset {
public:
    static constexpr AssetType kType = AssetType::Mesh;
    using Asset::Asset;

    // Raises FormatError for a document not of the form above, for normals or
    // uv whose count differs from the vertices', and for bad triangle indices.
    static std::shared_ptr<Mesh> FromJson(std::string name, const nlohmann::json& json);

    AssetType GetType() const override { return kType; }
    const std::vector<glm::vec3>& GetVertices() const { return m_vertices; }
    const std::vector<glm::vec3>& GetNormals() const { return m_normals; }
    const std::vector<glm::vec2>& GetUV() const { return m_uv; }
    const std::vector<uint32_t>& GetTriangles() const { return m_triangles; }
    // Corners of the box around every vertex (both zero for an empty mesh).
    glm::vec3 GetBoundsMin() const;
    glm::vec3 GetBoundsMax() const;

protected:
    void ReleaseContent() override;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uv;
    std::vector<uint32_t> m_triangles;
};

}  // namespace Engine
