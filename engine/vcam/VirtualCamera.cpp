/*
 * Builds one CameraState per UpdateState call from the camera's transform, its targets and its
 * lens. The transform is moved and turned as a side effect, while extension corrections stay in
 * the state. Position must be settled before rotation, because the look direction starts at the
 * corrected position.
 */
#include "engine/vcam/VirtualCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/WorldPose.h"

namespace Engine {

namespace {
uint64_t g_activations = 0;  // main thread only, like every component hook
}

// The activation number and last state are not copied; the copy gets its own from OnEnable and
// UpdateState.
std::unique_ptr<Component> VirtualCamera::Clone() const {
    auto copy = std::make_unique<VirtualCamera>();
    copy->m_Priority = m_Priority;
    copy->Follow = Follow;
    copy->LookAt = LookAt;
    copy->m_Lens = m_Lens;
    copy->m_FollowOffset = m_FollowOffset;
    return copy;
}

void VirtualCamera::ReadFields(const ComponentFields& fields) {
    m_Priority = fields.Get("m_Priority", m_Priority);
    m_FollowOffset = fields.GetVector3("m_FollowOffset", m_FollowOffset);
    fields.GetReference<Transform>("Follow", [this](Transform* target) { Follow = target; });
    fields.GetReference<Transform>("LookAt", [this](Transform* target) { LookAt = target; });
    const auto lens = fields.Json().find("m_Lens");
    // An absent lens leaves the current one as it is, and an absent value inside the lens falls
    // back in the same way.
    if (lens == fields.Json().end()) return;
    const auto number = [&](const char* name, float fallback) { return lens->value(name, fallback); };
    m_Lens.FieldOfView = number("FieldOfView", m_Lens.FieldOfView);
    m_Lens.OrthographicSize = number("OrthographicSize", m_Lens.OrthographicSize);
    m_Lens.NearClipPlane = number("NearClipPlane", m_Lens.NearClipPlane);
    m_Lens.FarClipPlane = number("FarClipPlane", m_Lens.FarClipPlane);
    m_Lens.Dutch = number("Dutch", m_Lens.Dutch);
}

void VirtualCamera::OnEnable() {
    // Incremented before use, so 0 means never enabled. Enabling again takes a new, higher number,
    // which wins priority ties.
    m_activation = ++g_activations;
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
    using Stage = VirtualCameraExtension::Stage;
    Transform& own = *GetTransform();
    CameraState state;
    state.lens = m_Lens;
    if (Transform* target = Follow.Get()) own.SetPosition(target->GetPosition() + m_FollowOffset);
    state.position = own.GetPosition();
    if (Transform* target = LookAt.Get()) {
        state.hasLookAt = true;
        state.referenceLookAt = target->GetPosition();
    }
    RunExtensions(Stage::Body, state, deltaTime);

    if (state.hasLookAt) {
        const glm::vec3 direction = state.referenceLookAt - state.GetCorrectedPosition();
        // Squared length, so this means a distance of about 1e-6. A target on top of the camera
        // gives no direction to normalize, and the transform keeps its rotation.
        if (glm::dot(direction, direction) > 1e-12f) {
            // Within about 0.8 degrees of straight up or down, the Y axis is nearly parallel to
            // the view and gives no usable up, so Z stands in.
            const glm::vec3 up =
                std::abs(glm::normalize(direction).y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            SetWorldRotation(own, glm::quatLookAtLH(glm::normalize(direction), up));
        }
    }
    // Read back from the transform, so a camera without a look-at target reports the rotation it
    // already has.
    state.rotation = GetWorldRotation(own);
    RunExtensions(Stage::Aim, state, deltaTime);
    m_state = state;
    return state;
}

void VirtualCamera::RunExtensions(VirtualCameraExtension::Stage stage, CameraState& state, float deltaTime) {
    // Fetched anew for each stage and checked just before each call, so an extension disabled by
    // an earlier one in the same stage is skipped.
    for (VirtualCameraExtension* extension : GetSceneObject()->GetComponents<VirtualCameraExtension>())
        if (extension->IsActiveAndEnabled() && extension->IsConnected())
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
}

}  // namespace Engine
