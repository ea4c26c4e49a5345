/*
 * Turns a rectangle given in object space into an oriented box in the xy plane for the 2D queries.
 */
#include "engine/physics/BoxCollider2D.h"

#include <glm/common.hpp>

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> BoxCollider2D::Clone() const {
    auto copy = std::make_unique<BoxCollider2D>();
    CopyTo(*copy);
    copy->size = size;
    return copy;
}

void BoxCollider2D::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    // The field is read as a 3D vector with the current size as default, and its z is dropped.
    size = glm::vec2(fields.GetVector3("size", glm::vec3(size, 0.0f)));
}

ColliderShape2D BoxCollider2D::GetWorldShape() const {
    const Frame frame = WorldFrame();
    ColliderShape2D shape;
    shape.circle = false;
    shape.center = frame.Point(offset);
    shape.axes = frame.axes;
    shape.halfExtents = glm::abs(size) * frame.scale * 0.5f;
    return shape;
}

}  // namespace Engine
