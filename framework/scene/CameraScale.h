#pragma once
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace TesselFramework {

// Keeps the horizontal view of the 1136 x 640 reference screen on any
// aspect by widening or narrowing the camera's vertical field of view. On
// 1.89..2.2 screens (the tall phones) the fit can be turned off with
// forceWidthSuit, leaving the authored view as it is.
class CameraScale : public Engine::Component {
public:
    const char* ClassName() const override { return "CameraScale"; }

    void Awake() override;

    void SetFOV(float fieldOfView);
    float GetFOV() const { return this->fieldOfView; }
    void FixedView();

    float timeTicker = 0.0f;
    float fieldOfView = 0.0f;  // authored vertical field of view, degrees
    Engine::Ref<Engine::Camera> camera;
    float standardWidth = 1136.0f;
    float standardHeight = 640.0f;
    bool isWidthSuit = true;
    bool forceWidthSuit = true;
    float standardRate = 0.0f;
};

}  // namespace TesselFramework
