#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace Engine {

// Clips its children to its rect: pointer hits outside it do not reach
// anything below it.
class RectMask2D : public Component, public IRaycastFilter {
public:
    RectMask2D() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "RectMask2D"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(); }

    bool IsRaycastLocationValid(glm::vec2 screen, const glm::vec3& world) const override;
};

// Inside the rect of `component`'s rect transform (true without one).
bool IsInsideOwnRect(const Component& component, const glm::vec3& world);

}  // namespace Engine
