/*
 * Turns a box given in object space into an oriented box in world space, computed anew on each
 * call.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> BoxCollider::Clone() const {
    auto copy = std::make_unique<BoxCollider>();
    CopyTo(*copy);
    copy->center = center;
    copy->size = size;
    return copy;
}

void BoxCollider::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    center = fields.GetVector3("center", center);
    size = fields.GetVector3("size", size);
}

ColliderShape BoxCollider::GetWorldShape() const {
    const Frame frame = WorldFrame();
    // Half extents stay non-negative even for a negative size: size -2 at scale 3 gives 3.
    return ColliderShape::Box(frame.Point(center), frame.axes, glm::abs(size) * frame.scale * 0.5f);
}

}  // namespace Engine
