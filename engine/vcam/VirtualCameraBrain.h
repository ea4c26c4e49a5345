#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {

class ComponentFields;

// Sits on a real camera and, after every update of the frame, puts the
// live virtual camera's pose and lens on it. When another virtual camera
// becomes live, the camera blends from where it is (mid-blend included) to
// the new one over m_DefaultBlend; the first live camera is cut to.
// Template field: "m_DefaultBlend" {"m_Style": 0..6, "m_Time": seconds}.
class VirtualCameraBrain : public Component {
public:
    const char* ClassName() const override { return "VirtualCameraBrain"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);
    void LateUpdate() override;

    VirtualCamera* GetActiveVirtualCamera() const { return m_live.Get(); }
    bool IsBlending() const { return m_blending; }

    BlendDefinition m_DefaultBlend;

private:
    VirtualCamera* FindLive() const;
    void Apply(const CameraState& state);

    Ref<VirtualCamera> m_live;
    CameraState m_output;
    CameraState m_blendFrom;
    BlendDefinition m_blend;
    float m_blendElapsed = 0.0f;
    bool m_blending = false;
    bool m_hasOutput = false;
};

}  // namespace Engine
