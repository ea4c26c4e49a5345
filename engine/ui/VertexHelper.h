#pragma once
#include <array>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace Engine {

// The geometry of a graphic: vertices and a triangle list over them.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

// Builds a graphic's mesh. Quads are four vertices, top left, top right,
// bottom right, bottom left, drawn as the triangles (0, 1, 2) and (2, 3, 0);
// the triangle stream therefore holds six vertices per quad: 0, 1, 2, 2, 3, 0.
class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void Clear();

    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVert(const glm::vec3& position, glm::u8vec4 color, const glm::vec2& uv0);
    // Raises ArgumentError for an index that is not a vertex yet.
    void AddTriangle(int index0, int index1, int index2);
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Appends the vertices; every three consecutive ones form a triangle (an
    // incomplete last one is dropped).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    // Raise ArgumentError for an index outside the vertices.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    // The triangle list as vertices, three per triangle (replaces `stream`).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void FillMesh(UIMesh& mesh) const;

private:
    void CheckIndex(int index) const;

    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace Engine
