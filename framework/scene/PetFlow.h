#pragma once
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "framework/scene/CopiedReferences.h"
#include "framework/scene/SmoothFollowerObj.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// A pet that trails `player`: farther than `maxDis` it catches up (animator
// bool "Walk"), settling on the highest non-trigger collider tagged "Stone"
// or "Terrian_Holder" below it; nearer it idles and fires the trigger
// "IdleS" every `idleSDuration` seconds. It keeps looking at the player
// unless `stop` is set (then it also keeps its height while following).
// While the player is at or below `maxDeep` it only looks at them.
// `positionVector` gives the trailing place (z: distance, y: height above
// the player), `lookVector` where it looks while moving (z: ahead of the
// player's heading, y: below the player).
// Template fields: "maxDis", "stop", "maxDeep", "positionVector",
// "lookVector", "idleSDuration", and the references "player", "anim".
class PetFlow : public Engine::Component {
public:
    const char* ClassName() const override { return "PetFlow"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    Engine::Ref<Engine::Transform> player;
    float maxDis = 5.0f;
    Engine::Ref<Engine::Animator> anim;  // the object's or a child's when not set
    SmoothFollowerObj posFollow;
    SmoothFollowerObj lookFollow;
    bool stop = false;
    float maxDeep = 0.0f;
    glm::vec3 positionVector{0.0f};
    glm::vec3 lookVector{0.0f};
    float idleSDuration = 0.0f;
    glm::vec3 lastVelocityDir{0.0f};
    glm::vec3 lastPos{0.0f};
    float relaxDuration = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Move(float deltaTime);
    // The height to stand at below `p`: the highest qualifying ground hit
    // within 20 units under p + 1 up, or p's own height without one.
    float GroundHeight(const glm::vec3& p) const;
    void SetWalk(bool walking);
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
