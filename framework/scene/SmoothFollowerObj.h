#pragma once
#include <glm/vec3.hpp>

namespace TesselFramework {

// Follows a moving target, easing its velocity towards the gap over about
// `smoothingTime` seconds and aiming `prediction` seconds ahead along the
// target's own velocity. A steadily moving target is trailed by about
// (1 - prediction) seconds of its travel; a still one is reached with a
// small, damped overshoot (about 4% of the distance at smoothing 0.5).
class SmoothFollowerObj {
public:
    explicit SmoothFollowerObj(float smoothingTime = 0.0f, float prediction = 1.0f)
        : smoothingTime(smoothingTime), prediction(prediction) {}

    // One step towards `targetPositionNew` over `deltaTime` seconds; returns
    // the new position. A step of no time only records the target.
    glm::vec3 Update(const glm::vec3& targetPositionNew, float deltaTime);
    // With `reset`, jumps onto the target and stops.
    glm::vec3 Update(const glm::vec3& targetPositionNew, float deltaTime, bool reset);

    glm::vec3 targetPosition{0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float smoothingTime;
    float prediction;
};

}  // namespace TesselFramework
