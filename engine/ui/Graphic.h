#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Canvas;
class ComponentFields;
class Material;
class RectTransform;

// Something drawn in a canvas: a colour, a material and whether pointer
// hits land on it. Graphics are hit-tested in drawing order: later in the
// canvas's hierarchy is in front.
//
// Its mesh is built by OnPopulateMesh and then changed by every enabled
// mesh modifier on the object (BaseMeshEffect). It is rebuilt in the drawing
// step of a frame, or when read, once it is out of date: marked dirty, or its
// colour, rect size or (for subclasses) settings differ from the last build.
class Graphic : public Component {
public:
    Graphic() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Graphic"; }
    // Fields: "color" ([r, g, b, a]), "raycastTarget", "material" (asset reference).
    void ReadFields(const ComponentFields& fields);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // The material drawn with; null draws with the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Asks for a rebuild of the mesh.
    virtual void SetVerticesDirty() { m_verticesDirty = true; }
    bool IsMeshStale() const;
    // Builds the mesh now.
    void Rebuild();
    // The mesh, rebuilt first when it is out of date.
    const UIMesh& GetMesh();

protected:
    // Copies the settings of this class into `copy`.
    void CopyGraphicTo(Graphic& copy) const;
    // Fills `vh` (empty on entry) with this graphic's geometry; a plain
    // graphic has none.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Whether settings the mesh depends on changed since the last build, and
    // remembering them at a build: for settings kept in public fields.
    virtual bool MeshSettingsChanged() const { return false; }
    virtual void RememberMeshSettings() {}

private:
    std::shared_ptr<Material> m_material;
    UIMesh m_mesh;
    bool m_verticesDirty = true;
    glm::vec4 m_builtColor{0.0f};
    glm::vec2 m_builtSize{0.0f};
};

}  // namespace Engine
