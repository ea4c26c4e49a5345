#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A half-line in world space; the direction is kept normalised (a zero
// direction stays zero).
struct Ray {
    Ray() = default;
    Ray(const glm::vec3& rayOrigin, const glm::vec3& rayDirection)
        : origin(rayOrigin),
          direction(glm::dot(rayDirection, rayDirection) > 0.0f ? glm::normalize(rayDirection)
                                                                : rayDirection) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
