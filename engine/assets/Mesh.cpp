#include "engine/assets/Mesh.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonValues.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

template <int N>
std::vector<glm::vec<N, float>> ReadPoints(const nlohmann::json& json, const char* field) {
    std::vector<glm::vec<N, float>> points;
    const auto list = json.find(field);
    if (list == json.end()) return points;
    if (!list->is_array()) throw FormatError(std::string("mesh \"") + field + "\" is not a list");
    for (const auto& p : *list)
        points.push_back(ReadVector<N>(p, std::string("each point of mesh \"") + field + "\""));
    return points;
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
    for (const auto& index : triangles) {
        if (!index.is_number_unsigned() || index.get<uint64_t>() >= n)
            throw FormatError("mesh triangle index outside its vertices");
        mesh->m_triangles.push_back(index.get<uint32_t>());
    }
    return mesh;
}

glm::vec3 Mesh::GetBoundsMin() const {
    if (m_vertices.empty()) return glm::vec3(0.0f);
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

void Mesh::ReleaseContent() {
    m_vertices = {};
    m_normals = {};
    m_uv = {};
    m_triangles = {};
}

}  // namespace Engine
