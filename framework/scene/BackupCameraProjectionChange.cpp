/*
 * Runs a projection switch over several frames. SwitchProjection captures the current matrix,
 * builds the target one and raises ChangeProjection; Update turns that request into a running
 * blend, and LateUpdate advances _currentT and writes the blended matrix to the camera. Finish
 * then flips the mode and gives the projection back to the camera. Until Finish runs,
 * currentlyOrthographic names the mode the blend started from, not the one it is heading for.
 */
#include "framework/scene/BackupCameraProjectionChange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

// glm indexes by column first, so a row has to be gathered across the four columns.
glm::vec4 Row(const glm::mat4& m, int row) {
    return {m[0][row], m[1][row], m[2][row], m[3][row]};
}

std::string Text(const glm::vec4& v) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", v.x, v.y, v.z, v.w);
    return buffer;
}

}  // namespace

// Copies the two settings that ReadFields also loads; a blend in progress, its camera and its
// matrices stay behind.
std::unique_ptr<Engine::Component> BackupCameraProjectionChange::Clone() const {
    auto copy = std::make_unique<BackupCameraProjectionChange>();
    copy->ProjectionChangeTime = ProjectionChangeTime;
    copy->_test = _test;
    return copy;
}

void BackupCameraProjectionChange::ReadFields(const Engine::ComponentFields& fields) {
    ProjectionChangeTime = fields.Get("ProjectionChangeTime", ProjectionChangeTime);
    _test = fields.Get("_test", _test);
}

void BackupCameraProjectionChange::SwitchProjection(float duration, float zFar, float zNear, float size,
                                                    float fov) {
    Engine::Camera* camera = Engine::Camera::GetMain(GetEngine());
    if (!camera) throw Engine::NullObjectError("SwitchProjection: there is no main camera");
    m_camera = camera;
    m_fov = fov;
    far = zFar;
    near = zNear;
    osize = size;
    ProjectionChangeTime = duration;
    _currentT = 0.0f;
    // The component's own flag decides the starting mode, and the camera is made to match it
    // before its matrix is read below.
    camera->orthographic = currentlyOrthographic;
    const float aspect = camera->GetAspect();
    if (currentlyOrthographic) {
        Engine::Console::Instance().Log("当前正视orth");
        orthoMat = camera->GetProjectionMatrix();
        persMat = glm::perspective(glm::radians(fov), aspect, zNear, zFar);
    } else {
        Engine::Console::Instance().Log("当前透视per");
        persMat = camera->GetProjectionMatrix();
        // size is half the view height: size 5 with aspect 1.6 gives a view 16 wide and 10 high.
        orthoMat = glm::ortho(-aspect * size, aspect * size, -size, size, zNear, zFar);
    }
    ChangeProjection = true;
}

void BackupCameraProjectionChange::Update() {
    if (_changing) {
        ChangeProjection = false;
    } else if (ChangeProjection) {
        _currentT = 0.0f;
        _changing = true;
    }
}

void BackupCameraProjectionChange::LateUpdate() {
    if (!_changing) return;
    Engine::Camera* camera = m_camera.Get();
    if (!camera) {
        // The camera went away mid-switch: nothing is left to animate.
        _changing = false;
        return;
    }
    // A zero or negative duration switches at once.
    const float step = static_cast<float>(GetEngine().GetTime().deltaTime);
    // Progress is a fraction of the duration: a 0.02 s frame in a 0.5 s switch adds 0.04, so about
    // 25 frames in all.
    _currentT += ProjectionChangeTime > 0.0f ? step / ProjectionChangeTime : 1.0f;
    if (_currentT <= 1.0f) {
        if (currentlyOrthographic) {
            Engine::Console::Instance().Log("正交orth");
            // Halfway through, at 0.5, the weight is only 0.25.
            camera->SetProjectionMatrix(MatrixLerp(orthoMat, persMat, _currentT * _currentT));
        } else {
            Engine::Console::Instance().Log("透视per");
            // Three square roots make the eighth root: at 0.5 the weight is already about 0.92.
            camera->SetProjectionMatrix(
                MatrixLerp(persMat, orthoMat, std::sqrt(std::sqrt(std::sqrt(_currentT)))));
        }
    }
    if (_currentT >= 1.0f) Finish(*camera);
}

void BackupCameraProjectionChange::Finish(Engine::Camera& camera) {
    _changing = false;
    ProjectionChangeTime = 0.5f;
    // Flipped before the lens is chosen, so the test below asks about the new mode.
    currentlyOrthographic = !currentlyOrthographic;
    // The lens the blend ended on, so the camera's own projection carries on without a jump.
    if (currentlyOrthographic)
        camera.orthographicSize = osize;
    else
        camera.fieldOfView = m_fov;
    camera.nearClipPlane = near;
    camera.farClipPlane = far;
    _currentT = 0.0f;
    // Cleared only after the clip planes and the size have been copied to the camera.
    far = 0.0f;
    near = 0.0f;
    osize = 0.0f;
    camera.orthographic = currentlyOrthographic;
    // Comes last, once the lens fields and the mode are set, and drops the matrix left by the
    // blend.
    camera.ResetProjectionMatrix();
}

glm::mat4 BackupCameraProjectionChange::MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::mat4 blended;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            blended[column][row] = from[column][row] + (to[column][row] - from[column][row]) * t;
    char weight[32];
    std::snprintf(weight, sizeof weight, "%g", t);
    Engine::Console::Instance().Warning(std::string(weight) + "_" + Text(Row(from, 1)) + "_" +
                                        Text(Row(to, 1)) + "_" + Text(Row(blended, 1)));
    return blended;
}

}  // namespace TesselFramework
