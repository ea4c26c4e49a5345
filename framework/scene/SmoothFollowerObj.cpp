#include "framework/scene/SmoothFollowerObj.h"

#include <algorithm>

namespace TesselFramework {

glm::vec3 SmoothFollowerObj::Update(const glm::vec3& targetPositionNew, float deltaTime, bool reset) {
    if (reset) {
        position = targetPositionNew;
        targetPosition = targetPositionNew;
        velocity = glm::vec3(0.0f);
        return position;
    }
    return Update(targetPositionNew, deltaTime);
}

glm::vec3 SmoothFollowerObj::Update(const glm::vec3& targetPositionNew, float deltaTime) {
    // A paused frame would divide by zero and fling the follower.
    if (!(deltaTime > 0.0f)) {
        targetPosition = targetPositionNew;
        return position;
    }
    const glm::vec3 targetVelocity = (targetPositionNew - targetPosition) / deltaTime;
    targetPosition = targetPositionNew;
    // Without a smoothing time every step takes the whole correction.
    const float f = smoothingTime > 0.0f ? std::min(1.0f, deltaTime / smoothingTime) : 1.0f;
    velocity = velocity * (1.0f - f) + (targetPosition + targetVelocity * prediction - position) * f;
    position += velocity * deltaTime;
    return position;
}

}  // namespace TesselFramework
