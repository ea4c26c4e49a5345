/*
 * Chooses the live virtual camera each LateUpdate, updates it and writes the result to the real
 * camera. A change of live camera freezes the last output as the blend's start, and later frames
 * mix from it towards the live camera's fresh state. Apply records what was shown, which is why a
 * blend interrupted halfway continues without a jump.
 */
#include "engine/vcam/VirtualCameraBrain.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPose.h"

namespace Engine {

std::unique_ptr<Component> VirtualCameraBrain::Clone() const {
    auto copy = std::make_unique<VirtualCameraBrain>();
    copy->m_DefaultBlend = m_DefaultBlend;
    return copy;
}

void VirtualCameraBrain::ReadFields(const ComponentFields& fields) {
    const auto blend = fields.Json().find("m_DefaultBlend");
    if (blend == fields.Json().end()) return;
    const int style = blend->value("m_Style", static_cast<int>(m_DefaultBlend.m_Style));
    // Checked before the cast, so a rejected number leaves m_DefaultBlend unchanged.
    if (style < 0 || style > 6)
        throw FormatError("field 'm_DefaultBlend.m_Style': " + std::to_string(style) + " is not 0..6");
    m_DefaultBlend.m_Style = static_cast<BlendDefinition::Style>(style);
    m_DefaultBlend.m_Time = blend->value("m_Time", m_DefaultBlend.m_Time);
}

VirtualCamera* VirtualCameraBrain::FindLive() const {
    VirtualCamera* best = nullptr;
    for (Component* c : GetEngine().FindObjectsOfClass("VirtualCamera")) {
        auto* vcam = static_cast<VirtualCamera*>(c);
        if (!vcam->IsActiveAndEnabled()) continue;
        if (!best || vcam->m_Priority > best->m_Priority ||
            (vcam->m_Priority == best->m_Priority && vcam->GetActivationOrder() > best->GetActivationOrder()))
            best = vcam;
    }
    return best;
}

void VirtualCameraBrain::LateUpdate() {
    VirtualCamera* live = FindLive();
    // With no candidate, the real camera keeps its last pose and a running blend pauses.
    if (!live) return;
    const bool wentLive = live != m_live.Get();
    if (wentLive) {
        // Without an earlier output or a previous camera there is nothing to blend from. Ruling
        // out cuts also guarantees m_Time > 0 for the division below.
        m_blending = m_hasOutput && m_live.Get() && !m_DefaultBlend.IsCut();
        m_blendFrom = m_output;
        // A copy, so edits to m_DefaultBlend do not disturb a running blend.
        m_blend = m_DefaultBlend;
        m_blendElapsed = 0.0f;
        m_live = live;
    } else if (m_blending) {
        m_blendElapsed += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
    const CameraState target =
        live->UpdateState(wentLive ? -1.0f : static_cast<float>(GetEngine().GetTime().deltaTime));
    if (m_blending && m_blendElapsed >= m_blend.m_Time) m_blending = false;
    // With EaseInOut, 0.5 s into a 2 s blend is t = 0.25 and a weight of about 0.156.
    Apply(m_blending
              ? CameraState::Lerp(m_blendFrom, target, m_blend.Evaluate(m_blendElapsed / m_blend.m_Time))
              : target);
}

void VirtualCameraBrain::Apply(const CameraState& state) {
    // Stored without the roll, which is added below from lens.Dutch; storing the rolled rotation
    // would count it twice in the next blend.
    m_output = state;
    m_hasOutput = true;
    Transform& own = *GetTransform();
    own.SetPosition(state.GetFinalPosition());
    SetWorldRotation(own,
                     state.rotation * glm::angleAxis(glm::radians(state.lens.Dutch), glm::vec3(0, 0, 1)));
    if (Camera* camera = GetSceneObject()->GetComponent<Camera>()) state.lens.ApplyTo(*camera);
}

}  // namespace Engine
