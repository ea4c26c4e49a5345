/*
 * Ties a drawable's lifetime to the GraphicRebuilder and builds its mesh on demand. Enabling
 * registers the graphic, disabling removes it, and GetMesh rebuilds only when IsMeshStale finds a
 * difference from the last build.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::ReadFields(const ComponentFields& fields) {
    color = fields.GetVector4("color", color);
    raycastTarget = fields.Get("raycastTarget", raycastTarget);
    // Without a material in the fields, the current one is kept.
    if (auto material = fields.GetAsset<Material>("material")) m_material = std::move(material);
}

void Graphic::Awake() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    GetEngine().GetSystem<GraphicRebuilder>().Add(this);
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    GetEngine().GetSystem<GraphicRebuilder>().Remove(this);
}

void Graphic::OnPopulateMesh(VertexHelper& /*vh*/) {}

bool Graphic::IsMeshStale() const {
    const RectTransform* rect = GetRectTransform();
    const glm::vec2 size = rect ? rect->GetSize() : glm::vec2(0.0f);
    // color is a public field that can change without a call to SetVerticesDirty, so it is
    // compared with the value last built, as is the size.
    return m_verticesDirty || color != m_builtColor || size != m_builtSize || MeshSettingsChanged();
}

void Graphic::Rebuild() {
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (const SceneObject* object = GetSceneObject())
        for (BaseMeshEffect* effect : object->GetComponents<BaseMeshEffect>())
            if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
    vh.FillMesh(m_mesh);
    // The flag and remembered values are updated together after the build; leaving one out would
    // make the mesh look stale on every read.
    m_verticesDirty = false;
    m_builtColor = color;
    const RectTransform* rect = GetRectTransform();
    m_builtSize = rect ? rect->GetSize() : glm::vec2(0.0f);
    RememberMeshSettings();
}

const UIMesh& Graphic::GetMesh() {
    if (IsMeshStale()) Rebuild();
    return m_mesh;
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.color = color;
    copy.raycastTarget = raycastTarget;
    // The material is shared, not duplicated; the mesh is left out, as a new graphic starts dirty
    // and builds its own.
    copy.m_material = m_material;
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject() ? Canvas::Of(*this) : nullptr;
}

}  // namespace Engine
