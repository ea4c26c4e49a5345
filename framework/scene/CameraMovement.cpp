#include "framework/scene/CameraMovement.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> CameraMovement::Clone() const {
    auto copy = std::make_unique<CameraMovement>();
    copy->player = player;
    return copy;
}

void CameraMovement::TakeOffset() {
    direction = player->GetPosition() - GetTransform()->GetPosition();
    m_hasOffset = true;
}

void CameraMovement::Awake() {
    if (player) TakeOffset();
}

void CameraMovement::LateUpdate() {
    if (!player) return;
    if (!m_hasOffset) TakeOffset();
    GetTransform()->SetPosition(player->GetPosition() - direction);
}

}  // namespace TesselFramework
