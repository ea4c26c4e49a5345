/*
 * Keeps a sphere in object space and works out its world shape afresh on each request, so moved
 * objects and changed fields count at once.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> SphereCollider::Clone() const {
    auto copy = std::make_unique<SphereCollider>();
    CopyTo(*copy);
    copy->center = center;
    copy->radius = radius;
    return copy;
}

void SphereCollider::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    center = fields.GetVector3("center", center);
    radius = fields.Get("radius", radius);
}

ColliderShape SphereCollider::GetWorldShape() const {
    const Frame frame = WorldFrame();
    // A negative radius counts by its size: -0.5 under scale (1, 3, 2) gives 1.5.
    const float scale = std::max({frame.scale.x, frame.scale.y, frame.scale.z});
    return ColliderShape::Sphere(frame.Point(center), std::abs(radius) * scale);
}

}  // namespace Engine
