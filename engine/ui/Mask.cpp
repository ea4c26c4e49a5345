/*
 * Copies and loads the mask's one setting and answers hit tests through the helper shared with
 * RectMask2D.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/ComponentFields.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {

std::unique_ptr<Component> Mask::Clone() const {
    auto copy = std::make_unique<Mask>();
    copy->showMaskGraphic = showMaskGraphic;
    return copy;
}

void Mask::ReadFields(const ComponentFields& fields) {
    showMaskGraphic = fields.Get("showMaskGraphic", showMaskGraphic);
}

bool Mask::IsRaycastLocationValid(glm::vec2 /*screen*/, const glm::vec3& world) const {
    // Tests the rectangle, not the graphic's shape; without a rect transform every point passes.
    return IsInsideOwnRect(*this, world);
}

}  // namespace Engine
