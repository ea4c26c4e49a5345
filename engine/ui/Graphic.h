#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class Canvas;
class ComponentFields;
class Material;
class RectTransform;

// Something drawn in a canvas: a colour, a material and whether pointer
// hits land on it. Graphics are hit-tested in drawing order: later in the
// canvas's hierarchy is in front.
class Graphic : public Component {
public:
    Graphic() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Graphic"; }
    // Fields: "color" ([r, g, b, a]), "raycastTarget", "material" (asset reference).
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // The material drawn with; null draws with the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

protected:
    // Copies the settings of this class into `copy`.
    void CopyGraphicTo(Graphic& copy) const;

private:
    std::shared_ptr<Material> m_material;
};

}  // namespace Engine
