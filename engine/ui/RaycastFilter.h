#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A component that can reject user-interface hits on its object and on
// everything below it (masks clip hits to their rect).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    // `world` is the hit point on the canvas plane.
    virtual bool IsRaycastLocationValid(glm::vec2 screen, const glm::vec3& world) const = 0;
};

}  // namespace Engine
