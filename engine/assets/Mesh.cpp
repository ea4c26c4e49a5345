/*
 * Builds meshes from JSON or from code and keeps three facts true: triangle indices come in
 * threes, each is below the vertex count, and each attribute list is empty or as long as the
 * vertex list. Setters check their input before they change anything, so a raised error leaves the
 * mesh as it was. Because indices and attributes are checked against the current vertices, code
 * that builds a mesh sets the vertices first.
 */
#include "engine/assets/Mesh.h"

#include <algorithm>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonValues.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

template <int N>
std::vector<glm::vec<N, float>> ReadPoints(const nlohmann::json& json, const char* field) {
    // A missing field gives an empty list, which the mesh takes as "no such attribute".
    std::vector<glm::vec<N, float>> points;
    const auto list = json.find(field);
    if (list == json.end()) return points;
    if (!list->is_array()) throw FormatError(std::string("mesh \"") + field + "\" is not a list");
    for (const auto& p : *list)
        points.push_back(ReadVector<N>(p, std::string("each point of mesh \"") + field + "\""));
    return points;
}

// An attribute that is already empty stays empty either way.
template <class V>
void DropIfMismatched(std::vector<V>& attribute, size_t count) {
    if (attribute.size() != count) attribute.clear();
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromJson(std::string name, const nlohmann::json& json) {
    if (!json.is_object()) throw FormatError("a mesh is a JSON object");
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->m_vertices = ReadPoints<3>(json, "vertices");
    mesh->m_normals = ReadPoints<3>(json, "normals");
    mesh->m_uv = ReadPoints<2>(json, "uv");
    const size_t n = mesh->m_vertices.size();
    if ((!mesh->m_normals.empty() && mesh->m_normals.size() != n) ||
        (!mesh->m_uv.empty() && mesh->m_uv.size() != n))
        throw FormatError("mesh normals and uv must match its vertices");
    const auto triangles = json.value("triangles", nlohmann::json::array());
    if (!triangles.is_array() || triangles.size() % 3 != 0)
        throw FormatError("mesh triangles come in threes");
    std::vector<uint32_t> indices;
    for (const auto& index : triangles) {
        // The unsigned test refuses negative and fractional numbers. The comparison is made in 64
        // bits, before the narrowing below: 4294967296 is refused here, but cut to 32 bits it
        // would pass as index 0.
        if (!index.is_number_unsigned() || index.get<uint64_t>() >= n)
            throw FormatError("mesh triangle index outside its vertices");
        indices.push_back(index.get<uint32_t>());
    }
    // Added even when there are no triangles, so a loaded mesh has sub-mesh 0.
    mesh->m_subMeshes.push_back(std::move(indices));
    return mesh;
}

// Sub-meshes index the same vertex list, so they are joined without an offset. Each call builds a
// new list.
std::vector<uint32_t> Mesh::GetTriangles() const {
    std::vector<uint32_t> all;
    for (const auto& subMesh : m_subMeshes) all.insert(all.end(), subMesh.begin(), subMesh.end());
    return all;
}

// The reference is into the mesh's own storage: Clear, or a SetTriangles that adds sub-meshes, can
// leave it dangling.
const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) throw ArgumentError("no such sub-mesh");
    return m_subMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    // With indices up to 5, a list of 4 vertices is refused; the triangles have to be replaced or
    // cleared before the mesh can shrink that far.
    for (const auto& subMesh : m_subMeshes)
        for (uint32_t index : subMesh)
            if (index >= vertices.size())
                throw ArgumentError("mesh triangles refer to vertices that would be gone");
    m_vertices = std::move(vertices);
    const size_t n = m_vertices.size();
    // Only counts are compared, so moving the vertices without changing their number keeps the old
    // normals and tangents.
    DropIfMismatched(m_normals, n);
    DropIfMismatched(m_tangents, n);
    DropIfMismatched(m_uv, n);
    DropIfMismatched(m_uv2, n);
}

template <class V>
void Mesh::SetAttribute(std::vector<V>& slot, std::vector<V> values, const char* what) {
    if (!values.empty() && values.size() != m_vertices.size())
        throw ArgumentError(std::string("mesh ") + what + " must match its vertices");
    slot = std::move(values);
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    SetAttribute(m_normals, std::move(normals), "normals");
}

void Mesh::SetTangents(std::vector<glm::vec4> tangents) {
    SetAttribute(m_tangents, std::move(tangents), "tangents");
}

void Mesh::SetUVs(int channel, std::vector<glm::vec2> uvs) {
    if (channel == 0)
        SetAttribute(m_uv, std::move(uvs), "uv");
    else if (channel == 1)
        SetAttribute(m_uv2, std::move(uvs), "uv2");
    else
        throw ArgumentError("mesh texture coordinate channel must be 0 or 1");
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) throw ArgumentError("no such sub-mesh");
    if (indices.size() % 3 != 0) throw ArgumentError("mesh triangles come in threes");
    if (std::any_of(indices.begin(), indices.end(), [&](uint32_t i) { return i >= m_vertices.size(); }))
        throw ArgumentError("mesh triangle index outside its vertices");
    // With one sub-mesh, setting number 3 makes four, and 1 and 2 stay empty. This comes after the
    // checks so that refused input adds none.
    if (subMesh >= GetSubMeshCount()) m_subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    m_subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
}

// Leaves no sub-mesh at all, so GetTriangles(0) raises until SetTriangles is called again.
void Mesh::Clear() {
    m_vertices = {};
    m_normals = {};
    m_tangents = {};
    m_uv = {};
    m_uv2 = {};
    m_subMeshes = {};
}

glm::vec3 Mesh::GetBoundsMin() const {
    if (m_vertices.empty()) return glm::vec3(0.0f);
    // Starting from a real vertex rather than zero matters: (2, 5, 1) and (4, 3, 6) give (2, 3,
    // 1), where a zero start would give the origin.
    glm::vec3 lo = m_vertices.front();
    for (const auto& v : m_vertices) lo = glm::min(lo, v);
    return lo;
}

glm::vec3 Mesh::GetBoundsMax() const {
    if (m_vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 hi = m_vertices.front();
    for (const auto& v : m_vertices) hi = glm::max(hi, v);
    return hi;
}

}  // namespace Engine
