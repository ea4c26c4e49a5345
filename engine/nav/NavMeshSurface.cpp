/*
 * Keeps a list of object-space triangles and offers it to the navigation mesh between OnEnable and
 * OnDisable. The mesh holds a raw pointer to the surface, so m_mesh records whether there is an
 * entry to withdraw before the surface goes away.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

NavMeshSurface::~NavMeshSurface() {
    if (m_mesh) m_mesh->Unregister(*this);
}

// The copy starts unregistered, with m_mesh null, until its own OnEnable runs.
std::unique_ptr<Component> NavMeshSurface::Clone() const {
    auto copy = std::make_unique<NavMeshSurface>();
    copy->m_triangles = m_triangles;
    return copy;
}

void NavMeshSurface::ReadFields(const ComponentFields& fields) {
    const auto vertices = fields.Get("vertices", std::vector<std::vector<float>>{});
    const auto indices = fields.Get("triangles", std::vector<int>{});
    const auto areas = fields.Get("areas", std::vector<int>{});
    const int defaultArea = fields.Get("defaultArea", 0);
    // Checked before the old triangles are cleared; it also keeps indices[i + 2] in range below.
    if (indices.size() % 3 != 0) throw FormatError("field 'triangles': the count is not a multiple of 3");
    auto vertex = [&](int index) {
        if (index < 0 || index >= static_cast<int>(vertices.size()) ||
            vertices[static_cast<size_t>(index)].size() != 3)
            throw FormatError("field 'triangles': vertex " + std::to_string(index) +
                              " is not an [x, y, z] vertex");
        const auto& v = vertices[static_cast<size_t>(index)];
        return glm::vec3(v[0], v[1], v[2]);
    };
    m_triangles.clear();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const size_t triangle = i / 3;
        // With six indices, areas [3] and defaultArea 1, the first triangle gets area 3 and the
        // second area 1.
        const int area = triangle < areas.size() ? areas[triangle] : defaultArea;
        AddTriangle(vertex(indices[i]), vertex(indices[i + 1]), vertex(indices[i + 2]), area);
    }
}

void NavMeshSurface::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    // SamplePosition shifts 1 by the area to build a mask, so the area must be a bit number of an
    // int.
    if (area < 0 || area > 31)
        throw ArgumentError("navigation area " + std::to_string(area) + " is outside 0..31");
    m_triangles.push_back({a, b, c, area});
}

void NavMeshSurface::OnEnable() {
    m_mesh = &GetEngine().GetSystem<NavMesh>();
    m_mesh->Register(*this);
}

void NavMeshSurface::OnDisable() {
    if (!m_mesh) return;
    NavMesh* mesh = m_mesh;
    m_mesh = nullptr;
    mesh->Unregister(*this);
}

}  // namespace Engine
