#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// Triangles over a vertex list, with optional normals and texture coordinates:
//   {"vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "uv": [[u, v], ...],
//    "triangles": [0, 1, 2, ...]}
// Code may also build and change meshes. The triangles are split into
// sub-meshes (one per material); a loaded mesh has one.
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
    const std::vector<glm::vec4>& GetTangents() const { return m_tangents; }
    const std::vector<glm::vec2>& GetUV() const { return m_uv; }
    const std::vector<glm::vec2>& GetUV2() const { return m_uv2; }
    // Every sub-mesh's indices, one sub-mesh after another.
    std::vector<uint32_t> GetTriangles() const;
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    int GetSubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }

    // Setters raise ArgumentError instead of leaving a mesh whose indices or
    // attributes do not fit its vertices. New vertices drop the attributes
    // whose count no longer matches; they may not strand triangle indices.
    void SetVertices(std::vector<glm::vec3> vertices);
    // Attribute lists are empty or one entry per vertex.
    void SetNormals(std::vector<glm::vec3> normals);
    void SetTangents(std::vector<glm::vec4> tangents);
    // Channel 0 is the first texture coordinate set, 1 the second.
    void SetUVs(int channel, std::vector<glm::vec2> uvs);
    // Indices in threes, below the vertex count; a sub-mesh past the last
    // one adds sub-meshes up to it.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    // Removes every vertex, attribute and triangle.
    void Clear();

    // Corners of the box around every vertex (both zero for an empty mesh);
    // always those of the current vertices.
    glm::vec3 GetBoundsMin() const;
    glm::vec3 GetBoundsMax() const;

protected:
    void ReleaseContent() override { Clear(); }

private:
    template <class V>
    void SetAttribute(std::vector<V>& slot, std::vector<V> values, const char* what);

    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec4> m_tangents;
    std::vector<glm::vec2> m_uv;
    std::vector<glm::vec2> m_uv2;
    std::vector<std::vector<uint32_t>> m_subMeshes;
};

}  // namespace Engine
