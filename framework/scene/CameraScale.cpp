/*
 * Refits the camera's vertical field of view to the screen's aspect. Awake and SetFOV store the
 * authored angle in fieldOfView and call FixedView, which reads that field but writes only the
 * camera's, so repeated fits do not compound. Nothing in the class watches the screen, so a change
 * of size needs another FixedView call.
 */
#include "framework/scene/CameraScale.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"

namespace TesselFramework {

void CameraScale::Awake() {
    // The engine keeps no per-scene clock; game time stands in for it.
    timeTicker = static_cast<float>(GetEngine().GetTime().time);
    camera = GetSceneObject()->GetComponent<Engine::Camera>();
    if (camera) fieldOfView = camera->fieldOfView;
    standardRate = standardHeight / standardWidth;
    FixedView();
}

void CameraScale::SetFOV(float value) {
    fieldOfView = value;
    standardRate = standardHeight / standardWidth;
    FixedView();
}

void CameraScale::FixedView() {
    const Engine::Screen& screen = GetEngine().GetScreen();
    // Without a camera or a screen there is nothing to fit.
    if (!camera || screen.GetWidth() <= 0 || screen.GetHeight() <= 0) return;
    const double width = screen.GetWidth();
    const double height = screen.GetHeight();
    const double aspect = width / height;
    if (aspect > 1.89 && aspect < 2.2) {
        isWidthSuit = forceWidthSuit;
        if (!isWidthSuit) return;
    } else {
        isWidthSuit = true;
    }
    constexpr double kRadPerDeg = std::numbers::pi / 180.0;
    const double halfFov = fieldOfView * kRadPerDeg / 2.0;
    // Scales the tangent of the half angle, not the angle. On 1280 x 960 the factor is 1136 * 960
    // / 1280 / 640 = 1.33, so 60 degrees becomes about 75.1; on 1136 x 640 it is 1 and nothing
    // changes.
    const double fitted =
        2.0 * std::atan(std::tan(halfFov) * (standardWidth * height / width) / standardHeight);
    camera->fieldOfView = static_cast<float>(fitted / kRadPerDeg);
}

}  // namespace TesselFramework
