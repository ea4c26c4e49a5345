#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace Engine {

class ComponentFields;

// Clips its children to the shape of its object's graphic; the graphic
// itself is drawn only with showMaskGraphic. Hit tests clip to the rect.
class Mask : public Component, public IRaycastFilter {
public:
    Mask() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Mask"; }
    std::unique_ptr<Component> Clone() const override;
    // Field: "showMaskGraphic".
    void ReadFields(const ComponentFields& fields);

    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(glm::vec2 screen, const glm::vec3& world) const override;
};

}  // namespace Engine
