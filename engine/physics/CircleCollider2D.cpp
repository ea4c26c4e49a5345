/*
 * Turns a circle given in object space into a world circle for the 2D queries.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> CircleCollider2D::Clone() const {
    auto copy = std::make_unique<CircleCollider2D>();
    CopyTo(*copy);
    copy->radius = radius;
    return copy;
}

void CircleCollider2D::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    radius = fields.Get("radius", radius);
}

ColliderShape2D CircleCollider2D::GetWorldShape() const {
    const Frame frame = WorldFrame();
    ColliderShape2D shape;
    shape.circle = true;
    shape.center = frame.Point(offset);
    // The shape cannot become an ellipse, so radius 0.5 at scale (2, 3) gives 1.5; a negative
    // radius counts as positive.
    shape.radius = std::abs(radius) * std::max(frame.scale.x, frame.scale.y);
    return shape;
}

}  // namespace Engine
