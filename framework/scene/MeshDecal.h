#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Copies the part of another object's mesh inside this object's box (its
// local -1..1 cube) into a mesh of its own, cut at the box faces, with uv
// from the position in the box, lifted off the surface by `offset`, and
// shows it with `m_Material` through a MeshRenderer on this object.
// Template fields: "material" (asset), "offset", "removeBackfaces",
// "serialized", "hideComponents", and the reference "targetMesh".
class MeshDecal : public Engine::Component {
public:
    MeshDecal() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "MeshDecal"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    void OnEnable() override;

    // `targetMesh` when set, else this object's parent (null for a root).
    Engine::Transform* GetSourceTransform() const;
    // The source's MeshFilter mesh; null without one.
    std::shared_ptr<Engine::Mesh> GetSourceMesh() const;
    // This object's own filter and renderer, added when missing.
    Engine::MeshFilter* GetMeshFilter();
    Engine::MeshRenderer* GetMeshRenderer();
    std::shared_ptr<Engine::Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Engine::Mesh> mesh);
    const std::shared_ptr<Engine::Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    // Rebuilds the geometry from the source mesh and refreshes the mesh.
    void Recalculate();
    // Puts the built geometry into this object's mesh.
    void RefreshMesh();

    Engine::Ref<Engine::Transform> targetMesh;
    std::shared_ptr<Engine::Material> m_Material;
    float offset = 0.01f;
    bool removeBackfaces = true;
    // Keep the built geometry so a copy or a re-enable restores it unbuilt.
    bool serialized = true;
    // There is no inspector to hide from; kept with the other settings.
    bool hideComponents = true;

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec2> originalUVs;
    std::vector<uint32_t> triangles;
    bool meshIsRefreshed = false;

private:
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
