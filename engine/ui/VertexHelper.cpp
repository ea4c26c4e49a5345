/*
 * Collects vertices and a triangle list that refers to them by index, then hands them out as an
 * indexed mesh or as a flat stream. Additions append, so existing indices stay valid until Clear.
 */
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace Engine {

// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
glm::u8vec4 ToColor32(const glm::vec4& color) {
    glm::u8vec4 out;
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

glm::vec4 FromColor32(glm::u8vec4 color) {
    return glm::vec4(color) / 255.0f;
}

void VertexHelper::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

// Normal, tangent and the other texture coordinates keep UIVertex's defaults.
void VertexHelper::AddVert(const glm::vec3& position, glm::u8vec4 color, const glm::vec2& uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    m_vertices.push_back(vertex);
}

void VertexHelper::CheckIndex(int index) const {
    if (index < 0 || index >= currentVertCount())
        throw ArgumentError("vertex index " + std::to_string(index) + " is outside the " +
                            std::to_string(currentVertCount()) + " vertices");
}

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    // All three are checked before any is stored, so a failure leaves the list unchanged.
    for (int index : {index0, index1, index2}) CheckIndex(index);
    m_indices.insert(m_indices.end(), {index0, index1, index2});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int first = currentVertCount();
    m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
    // Indices are offset by the vertices already present: with 4 of them, the quad adds 4, 5, 6,
    // 6, 7, 4.
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int first = currentVertCount();
    // Integer division rounds down to whole triangles, so 8 vertices give 6.
    const int whole = static_cast<int>(stream.size()) / 3 * 3;
    m_vertices.insert(m_vertices.end(), stream.begin(), stream.begin() + whole);
    for (int i = 0; i < whole; ++i) m_indices.push_back(first + i);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    CheckIndex(index);
    vertex = m_vertices[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    CheckIndex(index);
    m_vertices[static_cast<size_t>(index)] = vertex;
}

// Shared corners are repeated, and vertices that no triangle uses are left out. An effect can edit
// the stream, then call Clear and AddUIVertexTriangleStream to put it back.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    for (int index : m_indices) stream.push_back(m_vertices[static_cast<size_t>(index)]);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.vertices = m_vertices;
    mesh.indices = m_indices;
}

}  // namespace Engine
