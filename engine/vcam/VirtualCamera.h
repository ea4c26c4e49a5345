#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/VirtualCameraExtension.h"

namespace Engine {

class ComponentFields;

// A camera pose the brain on a real camera can take. Its own transform is
// the pose; with `Follow` set it keeps `m_FollowOffset` from the target (in
// world space), with `LookAt` set it turns to face the target. The brain
// shows the enabled one of highest Priority (ties: the most recently
// enabled). Each frame the pipeline runs the body stage (follow), then the
// aim stage (look at, from the corrected position), each followed by the
// enabled extensions on this object (VirtualCameraExtension). Template fields: "m_Priority", "m_Lens"
// {FieldOfView, ...}, "m_FollowOffset".
class VirtualCamera : public Component {
public:
    VirtualCamera() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "VirtualCamera"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);
    void OnEnable() override;

    // Moves the camera's transform after its targets, runs the pipeline and
    // returns the state. `deltaTime` < 0: no previous frame to continue from.
    CameraState UpdateState(float deltaTime);
    // The state of the last UpdateState.
    const CameraState& GetState() const { return m_state; }
    // Higher is more recent.
    uint64_t GetActivationOrder() const { return m_activation; }

    int m_Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    LensSettings m_Lens;
    glm::vec3 m_FollowOffset{0.0f, 0.0f, -10.0f};

private:
    void RunExtensions(VirtualCameraExtension::Stage stage, CameraState& state, float deltaTime);

    uint64_t m_activation = 0;
    CameraState m_state;
};

}  // namespace Engine
