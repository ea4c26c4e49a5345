#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace Engine {

// How two overlapping shapes touch: the normal points from the second shape
// towards the first (the way to push the first out), `depth` is how far they
// interpenetrate along it.
struct ShapeContact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    std::vector<glm::vec3> points;

    // The contact of two shapes, or none when they do not overlap.
    static std::optional<ShapeContact> Find(const ColliderShape& first, const ColliderShape& second);
};

}  // namespace Engine
