#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::ReadFields(const ComponentFields& fields) {
    color = fields.GetVector4("color", color);
    raycastTarget = fields.Get("raycastTarget", raycastTarget);
    if (auto material = fields.GetAsset<Material>("material")) m_material = std::move(material);
}

void Graphic::Awake() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.color = color;
    copy.raycastTarget = raycastTarget;
    copy.m_material = m_material;
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject() ? Canvas::Of(*this) : nullptr;
}

}  // namespace Engine
