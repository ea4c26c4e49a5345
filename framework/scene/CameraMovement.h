#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "framework/scene/CopiedReferences.h"

namespace TesselFramework {

// Keeps its object at the offset it had from `player`, moving after the
// frame's updates so it follows where the player ended up. Template
// field: "player".
class CameraMovement : public Engine::Component {
public:
    const char* ClassName() const override { return "CameraMovement"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void Awake() override;
    void LateUpdate() override;

    Engine::Ref<Engine::Transform> player;
    glm::vec3 direction{0.0f};

private:
    // A player given after creation takes the offset of that first frame.
    void TakeOffset();
    bool m_hasOffset = false;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
