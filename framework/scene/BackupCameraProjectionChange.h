#pragma once
#include <glm/mat4x4.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace TesselFramework {

// Animates the main camera between perspective and orthographic projection
// by blending the two matrices: from orthographic the weight grows as t
// squared, from perspective as the eighth root of t, so the view changes
// where the eye notices it least. When done the camera takes the lens it
// was switched to and computes its own projection again.
class BackupCameraProjectionChange : public Engine::Component {
public:
    const char* ClassName() const override { return "BackupCameraProjectionChange"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);

    void Update() override;
    void LateUpdate() override;

    // Raises NullObjectError when there is no main camera.
    void SwitchProjection(float duration, float zFar, float zNear, float size, float fov);
    // Element-wise blend with t clamped to 0..1; also writes the blend of the
    // rows at index 1 to the console as a warning.
    static glm::mat4 MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t);

    bool ChangeProjection = false;
    bool _changing = false;
    bool _test = false;
    float ProjectionChangeTime = 0.5f;
    float _currentT = 0.0f;
    float far = 0.0f;
    float near = 0.0f;
    float osize = 0.0f;
    bool currentlyOrthographic = false;
    glm::mat4 orthoMat{1.0f};
    glm::mat4 persMat{1.0f};
    glm::mat4 testMat{1.0f};

private:
    void Finish(Engine::Camera& camera);

    Engine::Ref<Engine::Camera> m_camera;
    float m_fov = 0.0f;
};

}  // namespace TesselFramework
