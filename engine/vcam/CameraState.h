#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/vcam/LensSettings.h"

namespace Engine {

// Where a camera is, where it looks and through which lens.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // Position and lens linear, rotation spherical, by t (0..1).
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
                LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace Engine
