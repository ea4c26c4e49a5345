#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;
class NavMesh;

// Adds walkable triangles to the engine's navigation mesh while it is
// enabled on an active object. Vertices are in object space and follow the
// object's transform. Template fields: "vertices" ([[x, y, z], ...]),
// "triangles" (three vertex indices per triangle), "areas" (one area per
// triangle, 0..31; missing entries take "defaultArea", 0 by default).
class NavMeshSurface : public Component {
public:
    struct Triangle {
        glm::vec3 a, b, c;
        int area = 0;
    };

    NavMeshSurface() { m_frameCallbacks = false; }
    ~NavMeshSurface() override;
    const char* ClassName() const override { return "NavMeshSurface"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    // Raises ArgumentError for an area outside 0..31.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area = 0);
    void Clear() { m_triangles.clear(); }
    const std::vector<Triangle>& GetTriangles() const { return m_triangles; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Triangle> m_triangles;
    NavMesh* m_mesh = nullptr;  // set while registered
};

}  // namespace Engine
