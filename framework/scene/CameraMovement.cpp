/*
 * Holds an object at a fixed world-space offset from its target: the offset is taken once, in
 * Awake or in the first LateUpdate that has a target, and LateUpdate then subtracts it from the
 * target's position.
 */
#include "framework/scene/CameraMovement.h"
#include "engine/assets/ComponentFields.h"

namespace TesselFramework {

void CameraMovement::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("player", [this](Engine::Transform* target) { player = target; });
}

std::unique_ptr<Engine::Component> CameraMovement::Clone() const {
    auto copy = std::make_unique<CameraMovement>();
    copy->m_copies.Add(*this, player, copy->player);
    return copy;
}

void CameraMovement::TakeOffset() {
    // Points from this object to the player: with the player at x 5 and the object at x 2 it is 3,
    // and 5 - 3 gives 2 again.
    direction = player->GetPosition() - GetTransform()->GetPosition();
    m_hasOffset = true;
}

void CameraMovement::Awake() {
    m_copies.Resolve(*this);
    if (player) TakeOffset();
}

void CameraMovement::LateUpdate() {
    if (!player) return;
    if (!m_hasOffset) TakeOffset();
    GetTransform()->SetPosition(player->GetPosition() - direction);
}

}  // namespace TesselFramework
