#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/vcam/LensSettings.h"

namespace Engine {

// Where a camera is, where it looks and through which lens, as a virtual
// camera's pipeline builds it for a frame. `position` is where the camera
// placed itself; extensions add to `positionCorrection` instead of moving
// it, so their corrections never feed back into the next frame's placement.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // The point the camera looks at, when it has a look-at target.
    bool hasLookAt = false;
    glm::vec3 referenceLookAt{0.0f};
    // The world's up for this camera: what "height" is measured along.
    glm::vec3 referenceUp{0.0f, 1.0f, 0.0f};

    glm::vec3 positionCorrection{0.0f};
    // How good the shot is: 1 for a plain shot, lowered or raised by extensions.
    float shotQuality = 1.0f;

    glm::vec3 GetCorrectedPosition() const { return position + positionCorrection; }
    // Where the real camera goes (there is no noise stage, so it is the corrected position).
    glm::vec3 GetFinalPosition() const { return GetCorrectedPosition(); }

    // Final position and lens linear, rotation spherical, by t (0..1).
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        CameraState out;
        out.position = glm::mix(a.GetFinalPosition(), b.GetFinalPosition(), t);
        out.rotation = glm::slerp(a.rotation, b.rotation, t);
        out.lens = LensSettings::Lerp(a.lens, b.lens, t);
        out.hasLookAt = b.hasLookAt;
        out.referenceLookAt = b.referenceLookAt;
        out.referenceUp = b.referenceUp;
        out.shotQuality = glm::mix(a.shotQuality, b.shotQuality, t);
        return out;
    }
};

}  // namespace Engine
