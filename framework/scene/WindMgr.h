#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Publishes, every frame, the wind for the game's foliage shaders and the
// positions of the obstacles the grass bends around ("_WindDirectionX",
// "_WindDirectionZ", "_WindStrength", "_ShakeBending", "_ObstaclePositions",
// "_PositionArray", "_EffectRadius"). Only the first kMaxObstacles live
// obstacles are sent: the shader array has that many entries. Template
// fields: "effectRadius", "windAngle", "windStrength", "obstacles" (a list
// of objects).
class WindMgr : public Engine::Component {
public:
    static constexpr size_t kMaxObstacles = 20;

    const char* ClassName() const override { return "WindMgr"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    void Update() override;

    float effectRadius = 2.0f;
    float windAngle = 0.0f;  // degrees
    float windStrength = 1.0f;
    glm::vec2 windDir{1.0f, 0.0f};
    std::vector<Engine::Ref<Engine::Transform>> obstacles;
    std::vector<glm::vec4> obstaclePositions = std::vector<glm::vec4>(kMaxObstacles, glm::vec4(0.0f));

private:
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
