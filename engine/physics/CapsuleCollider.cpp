/*
 * Builds a world capsule as a segment with a radius. GetWorldShape passes this collider's fields
 * to the static MakeShape, which CharacterController also calls.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"

namespace Engine {

std::unique_ptr<Component> CapsuleCollider::Clone() const {
    auto copy = std::make_unique<CapsuleCollider>();
    CopyTo(*copy);
    copy->center = center;
    copy->radius = radius;
    copy->height = height;
    copy->direction = direction;
    return copy;
}

void CapsuleCollider::ReadFields(const ComponentFields& fields) {
    ReadColliderFields(fields);
    center = fields.GetVector3("center", center);
    radius = fields.Get("radius", radius);
    height = fields.Get("height", height);
    direction = std::clamp(fields.Get("direction", direction), 0, 2);
}

ColliderShape CapsuleCollider::GetWorldShape() const {
    return MakeShape(WorldFrame(), center, radius, height, direction);
}

ColliderShape CapsuleCollider::MakeShape(const Frame& frame, const glm::vec3& center, float radius,
                                         float height, int direction) {
    // Clamped again because direction is a public field that code can set without ReadFields.
    const int along = std::clamp(direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, frame.scale[i]);
    const float worldRadius = std::abs(radius) * across;
    // The caps count towards the height: along y, radius 0.5 and height 2 at scale 1 leave a half
    // segment of 0.5. With an x scale of 2 the radius grows to 1, half becomes 0 and the capsule
    // is a sphere.
    const float half = std::max(0.0f, std::abs(height) * 0.5f * frame.scale[along] - worldRadius);
    const glm::vec3 mid = frame.Point(center);
    const glm::vec3 axis = frame.axes[static_cast<size_t>(along)];
    return ColliderShape::Capsule(mid - axis * half, mid + axis * half, worldRadius);
}

}  // namespace Engine
