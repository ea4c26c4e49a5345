/*
 * Feeds global shader values from the component's settings and the live positions of its
 * obstacles. Update rebuilds and sends everything each time it runs, so a changed field needs no
 * notification. On a copy, the obstacle list goes through m_copies in Clone and is resolved in
 * Awake.
 */
#include "framework/scene/WindMgr.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Shader.h"
#include "engine/core/Transform.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> WindMgr::Clone() const {
    auto copy = std::make_unique<WindMgr>();
    copy->effectRadius = effectRadius;
    copy->windAngle = windAngle;
    copy->windStrength = windStrength;
    copy->m_copies.AddList(*this, obstacles, copy->obstacles);
    return copy;
}

void WindMgr::Awake() {
    m_copies.Resolve(*this);
}

void WindMgr::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReferences<Engine::Transform>(
        "obstacles", [this](Engine::Transform* target) { obstacles.emplace_back(target); });
    effectRadius = fields.Get("effectRadius", effectRadius);
    windAngle = fields.Get("windAngle", windAngle);
    windStrength = fields.Get("windStrength", windStrength);
}

void WindMgr::Update() {
    using Engine::Shader;
    // Destroyed obstacles are skipped rather than sent as stale positions.
    size_t count = 0;
    for (const auto& obstacle : obstacles) {
        // The cap counts live obstacles, so a destroyed one early in the list does not use up a
        // slot.
        if (count == kMaxObstacles) break;
        if (const Engine::Transform* t = obstacle.Get())
            obstaclePositions[count++] = glm::vec4(t->GetPosition(), 0);
    }
    // The whole array is sent, and slots past the count keep their earlier positions. The count
    // tells the two apart.
    Shader::SetGlobalFloat("_PositionArray", static_cast<float>(count));
    Shader::SetGlobalVectorArray(Shader::PropertyToID("_ObstaclePositions"), obstaclePositions);
    Shader::SetGlobalFloat("_EffectRadius", effectRadius);

    const float radians = glm::radians(windAngle);
    // Angle 0 points along +x and 90 along +z: the second component is sent as the Z direction.
    windDir = glm::vec2(std::cos(radians), std::sin(radians));
    Shader::SetGlobalFloat("_WindDirectionX", windDir.x);
    Shader::SetGlobalFloat("_WindDirectionZ", windDir.y);

    Shader::SetGlobalFloat("_WindStrength", windStrength);
    // Strength 0 gives 0.5, 0.5 gives 1.25, and 1 or more gives 2, while "_WindStrength" is sent
    // unclamped.
    Shader::SetGlobalFloat("_ShakeBending", 0.5f + (2.0f - 0.5f) * std::clamp(windStrength, 0.0f, 1.0f));
}

}  // namespace TesselFramework
