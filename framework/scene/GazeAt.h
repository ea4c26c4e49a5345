#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Turns a character's head towards `lookAtTarget` in its animator's
// inverse-kinematics pass, when the target is within `max_distance_gaze`,
// faces the character, and lies within `degree` of the character's forward
// (measured on the level). The look-at weight eases towards 1 or 0 at
// `ikLerpSpeed` per second; the head aims at the target's x and z, at a
// height of the character's plus the target's rise clamped to
// `min_neck_height`..`max_neck_height`. `checking` off (Trigger) or no
// target leaves the head to the animation.
// Template fields: "degree", "min_neck_height", "max_neck_height",
// "max_distance_gaze", "checking", "ikLerpSpeed", and the references
// "lookAtTarget", "leftHandTarget", "rightHandTarget", "leftFootTarget",
// "rightFootTarget", "animator".
class GazeAt : public Engine::Component, public Engine::IAnimatorIKHandler {
public:
    const char* ClassName() const override { return "GazeAt"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void Trigger(bool check) { checking = check; }
    void OnAnimatorIK(int layerIndex) override;

    Engine::Ref<Engine::Transform> lookAtTarget;
    // Limb goals kept for the authored content; the pass does not use them.
    Engine::Ref<Engine::Transform> leftHandTarget;
    Engine::Ref<Engine::Transform> rightHandTarget;
    Engine::Ref<Engine::Transform> leftFootTarget;
    Engine::Ref<Engine::Transform> rightFootTarget;
    float degree = 45.0f;
    float min_neck_height = 0.2f;
    float max_neck_height = 1.2f;
    float max_distance_gaze = 3.0f;
    bool checking = true;
    float ikWeight = 0.0f;
    float targetIkWeight = 0.0f;
    float ikLerpSpeed = 2.0f;
    Engine::Ref<Engine::Animator> animator;  // the object's when not set

protected:
    void Awake() override;

private:
    bool CanSee(const Engine::Transform& target) const;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
