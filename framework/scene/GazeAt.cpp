/*
 * Drives an animator's look-at weight and aim point from whether a target counts as seen. On each
 * inverse-kinematics callback OnAnimatorIK turns the answer of CanSee into a goal of 1 or 0, moves
 * ikWeight part of the way there and passes the result on. ikWeight persists between callbacks,
 * which is what makes the head ease rather than snap.
 */
#include "framework/scene/GazeAt.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

// The current weights are left out, so a copy starts with its head under the animation and eases
// in by itself.
std::unique_ptr<Engine::Component> GazeAt::Clone() const {
    auto copy = std::make_unique<GazeAt>();
    copy->m_copies.Add(*this, lookAtTarget, copy->lookAtTarget);
    copy->m_copies.Add(*this, leftHandTarget, copy->leftHandTarget);
    copy->m_copies.Add(*this, rightHandTarget, copy->rightHandTarget);
    copy->m_copies.Add(*this, leftFootTarget, copy->leftFootTarget);
    copy->m_copies.Add(*this, rightFootTarget, copy->rightFootTarget);
    copy->m_copies.Add(*this, animator, copy->animator);
    copy->degree = degree;
    copy->min_neck_height = min_neck_height;
    copy->max_neck_height = max_neck_height;
    copy->max_distance_gaze = max_distance_gaze;
    copy->checking = checking;
    copy->ikLerpSpeed = ikLerpSpeed;
    return copy;
}

void GazeAt::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("lookAtTarget",
                                           [this](Engine::Transform* target) { lookAtTarget = target; });
    fields.GetReference<Engine::Transform>("leftHandTarget",
                                           [this](Engine::Transform* target) { leftHandTarget = target; });
    fields.GetReference<Engine::Transform>("rightHandTarget",
                                           [this](Engine::Transform* target) { rightHandTarget = target; });
    fields.GetReference<Engine::Transform>("leftFootTarget",
                                           [this](Engine::Transform* target) { leftFootTarget = target; });
    fields.GetReference<Engine::Transform>("rightFootTarget",
                                           [this](Engine::Transform* target) { rightFootTarget = target; });
    fields.GetReference<Engine::Animator>("animator",
                                          [this](Engine::Animator* target) { animator = target; });
    degree = fields.Get("degree", degree);
    min_neck_height = fields.Get("min_neck_height", min_neck_height);
    max_neck_height = fields.Get("max_neck_height", max_neck_height);
    max_distance_gaze = fields.Get("max_distance_gaze", max_distance_gaze);
    checking = fields.Get("checking", checking);
    ikLerpSpeed = fields.Get("ikLerpSpeed", ikLerpSpeed);
}

void GazeAt::Awake() {
    m_copies.Resolve(*this);
    // Fills only an empty reference. If the object has no animator either, OnAnimatorIK returns
    // early.
    if (!animator) animator = GetSceneObject()->GetComponent<Engine::Animator>();
}

bool GazeAt::CanSee(const Engine::Transform& target) const {
    const glm::vec3 own = GetTransform()->GetPosition();
    const glm::vec3 toTarget = target.GetPosition() - own;
    const float distance = glm::length(toTarget);
    if (distance > max_distance_gaze) return false;
    // toTarget runs from the character to the target, so a positive product means the target looks
    // the same way, away from the character. A target at z 2 from a character at the origin is
    // rejected when facing +z and passes when facing -z; side-on gives 0 and passes.
    if (glm::dot(Orientation::Forward(target), toTarget) > 0.0f) return false;  // it turns its back
    // Must come before the division below; a target at the character's own position counts as
    // seen.
    if (distance == 0.0f) return true;
    const glm::vec3 direction = toTarget / distance;
    // Dropping y keeps the target's height out of the angle.
    const glm::vec3 level(direction.x, 0.0f, direction.z);
    const glm::vec3 forward = Orientation::Forward(*GetTransform());
    const float lengths = glm::length(level) * glm::length(forward);
    // A target straight above or below has no heading: the angle is taken as 90.
    const float cosine = lengths > 0.0f ? glm::dot(level, forward) / lengths : 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. The limit
    // applies to either side: 45 allows a 90 degree span.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))) <= degree;
}

void GazeAt::OnAnimatorIK(int /*layerIndex*/) {
    const Engine::Transform* target = lookAtTarget.Get();
    Engine::Animator* a = animator.Get();
    // ikWeight keeps its value on this path, so easing resumes from there once checking is back
    // on.
    if (!target || !checking || !a) return;
    const float f = CanSee(*target) ? 1.0f : 0.0f;
    targetIkWeight = f;
    const float t = std::clamp(static_cast<float>(GetEngine().GetTime().deltaTime) * ikLerpSpeed, 0.0f, 1.0f);
    // Each step covers a share of the remaining gap: at speed 2 and 0.1 second frames t is 0.2,
    // taking the weight from 0 to 0.2 and then 0.36. The clamp on t stops a long frame from
    // overshooting.
    ikWeight += (f - ikWeight) * t;
    a->SetLookAtWeight(ikWeight);
    // Tests the eased weight, not the goal, so the head goes on tracking while it fades out.
    if (ikWeight > 0.0f) {
        const glm::vec3 own = GetTransform()->GetPosition();
        const glm::vec3 aim = target->GetPosition();
        // With the character at height 0, a target at 1.6 is aimed at as if at 1.2 under the
        // default limits. std::clamp requires min_neck_height to be no greater than
        // max_neck_height.
        const float rise = std::clamp(aim.y - own.y, min_neck_height, max_neck_height);
        a->SetLookAtPosition({aim.x, own.y + rise, aim.z});
    }
}

}  // namespace TesselFramework
