/*
 * Moves a pet after a player, one step per frame. Update picks between three states: the player is
 * too low and is only watched, the player is far and Move runs, or the player is near and an idle
 * timer counts. Move builds a goal beside the player, smooths it through posFollow and then
 * replaces the height with that of the ground found by a downward probe. Start seeds both
 * followers with the pet's own position, so it has to come before the first Move.
 */
#include "framework/scene/PetFlow.h"

#include <exception>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/WorldPose.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

namespace {

constexpr float kProbeLength = 20.0f;

// Tags are compared exactly, so scene objects must carry these very spellings to count as ground.
bool IsGround(const Engine::Collider& collider) {
    const std::string& tag = collider.GetSceneObject()->GetTag();
    return !collider.isTrigger && (tag == "Stone" || tag == "Terrian_Holder");
}

}  // namespace

// The followers, heading and idle timer are left at their defaults; Start sets up the followers
// and heading for the copy.
std::unique_ptr<Engine::Component> PetFlow::Clone() const {
    auto copy = std::make_unique<PetFlow>();
    copy->m_copies.Add(*this, player, copy->player);
    copy->maxDis = maxDis;
    copy->m_copies.Add(*this, anim, copy->anim);
    copy->stop = stop;
    copy->maxDeep = maxDeep;
    copy->positionVector = positionVector;
    copy->lookVector = lookVector;
    copy->idleSDuration = idleSDuration;
    return copy;
}

void PetFlow::Awake() {
    m_copies.Resolve(*this);
}

void PetFlow::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("player", [this](Engine::Transform* target) { player = target; });
    fields.GetReference<Engine::Animator>("anim", [this](Engine::Animator* target) { anim = target; });
    maxDis = fields.Get("maxDis", maxDis);
    stop = fields.Get("stop", stop);
    maxDeep = fields.Get("maxDeep", maxDeep);
    positionVector = fields.GetVector3("positionVector", positionVector);
    lookVector = fields.GetVector3("lookVector", lookVector);
    idleSDuration = fields.Get("idleSDuration", idleSDuration);
}

void PetFlow::Start() {
    if (!anim) anim = GetSceneObject()->GetComponentInChildren<Engine::Animator>();
    posFollow = SmoothFollowerObj(0.5f, 0.5f);
    lookFollow = SmoothFollowerObj(0.1f, 0.0f);
    const glm::vec3 own = GetTransform()->GetPosition();
    posFollow.Update(own, 0.0f, true);
    lookFollow.Update(own, 0.0f, true);
    if (Engine::Transform* target = player.Get()) {
        lastVelocityDir = Orientation::Forward(*target);
        lastPos = target->GetPosition();
    }
}

void PetFlow::SetWalk(bool walking) {
    if (Engine::Animator* animator = anim.Get()) animator->SetBool("Walk", walking);
}

void PetFlow::Update() {
    Engine::Transform* target = player.Get();
    if (!target) return;
    Engine::Transform& own = *GetTransform();
    const float deltaTime = static_cast<float>(GetEngine().GetTime().deltaTime);
    // The comparison includes equality: with maxDeep 0, a player at height 0 is not followed, and
    // one at 0.1 is. This branch ignores `stop` and leaves the idle timer as it was.
    if (target->GetPosition().y <= maxDeep) {
        Orientation::LookAt(own, target->GetPosition());
        SetWalk(false);
        return;
    }
    if (glm::distance(own.GetPosition(), target->GetPosition()) > maxDis) {
        // A failure in Move is logged and the frame goes on, so the animator and timer are still
        // updated.
        try {
            Move(deltaTime);
        } catch (const std::exception& e) {
            Engine::Console::Instance().Error(std::string("PetFlow: ") + e.what());
        }
        SetWalk(true);
        relaxDuration = 0.0f;
    } else {
        SetWalk(false);
        relaxDuration += deltaTime;
        // The timer restarts on firing and whenever the pet has to walk. With idleSDuration 0 the
        // trigger fires on each near frame.
        if (relaxDuration >= idleSDuration) {
            relaxDuration = 0.0f;
            if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("IdleS");
        }
    }
    if (!stop) Orientation::LookAt(own, target->GetPosition());
}

// Needs a non-null player, which Update has checked.
void PetFlow::Move(float deltaTime) {
    Engine::Transform& own = *GetTransform();
    const Engine::Transform& target = *player;
    const glm::vec3 playerPosition = target.GetPosition();
    // The heading is a running blend: real movement counts five times its length, and the player's
    // facing adds a little each frame, so the heading drifts towards the facing while the player
    // stands still.
    lastVelocityDir += (playerPosition - lastPos) * 5.0f;
    lastPos = playerPosition;
    lastVelocityDir += Orientation::Forward(target) * deltaTime;
    if (glm::dot(lastVelocityDir, lastVelocityDir) > 0.0f) lastVelocityDir = glm::normalize(lastVelocityDir);

    glm::vec3 offset = own.GetPosition() - playerPosition;
    const glm::vec3 up = glm::normalize(Orientation::Up(target));
    // The offset made square to the player's up; used once the pet is
    // farther than one unit, so the trailing distance comes from positionVector.
    glm::vec3 tangent = offset - up * glm::dot(offset, up);
    if (glm::dot(tangent, tangent) > 0.0f) tangent = glm::normalize(tangent);
    if (glm::length(offset) > glm::length(tangent)) offset = tangent;

    // The pet keeps to the side it is already on, and the sign of positionVector.z is irrelevant.
    // With a level player, an offset of (3, 1, 4) becomes (0.6, 0, 0.8); positionVector (0, 2, -3)
    // then puts the goal at the player plus (1.8, 2, 2.4).
    glm::vec3 goal = playerPosition + offset * std::abs(positionVector.z) + up * positionVector.y;
    if (stop) goal.y = own.GetPosition().y;
    const glm::vec3 p = posFollow.Update(goal, deltaTime);
    // The smoothed height only places the probe and serves as the fallback when no ground is hit.
    own.SetPosition(glm::vec3(p.x, GroundHeight(p), p.z));

    if (!stop) {
        const glm::vec3 lookGoal = playerPosition + lastVelocityDir * lookVector.z - up * lookVector.y;
        const glm::vec3 l = lookFollow.Update(lookGoal, deltaTime);
        const glm::quat turn = Orientation::FromToRotation(Orientation::Forward(own), l - own.GetPosition());
        Engine::SetWorldRotation(own, turn * Engine::GetWorldRotation(own));
    }
}

float PetFlow::GroundHeight(const glm::vec3& p) const {
    // Starting one unit up lets the pet step onto ground slightly above it; the probe then reaches
    // 19 units below `p`.
    const Engine::Ray ray(p + Orientation::kWorldUp, -Orientation::kWorldUp);
    bool found = false;
    float height = p.y;
    for (Engine::Collider* collider : GetEngine().GetSystem<Engine::PhysicsWorld>().GetColliders()) {
        if (!IsGround(*collider)) continue;
        const auto hit = collider->GetWorldShape().Raycast(ray, kProbeLength);
        if (!hit) continue;
        const float y = ray.GetPoint(hit->distance).y;
        // The first hit must be taken even when it lies below p's height, which `height` starts
        // from; without `found`, lower ground would never win.
        if (!found || y > height) height = y;
        found = true;
    }
    return height;
}

}  // namespace TesselFramework
