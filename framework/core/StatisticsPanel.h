#pragma once
#include "engine/core/Component.h"

namespace TesselFramework {

// The frames-per-second counter: measured on real time every 11 frames and
// drawn as a red label in the immediate-mode pass.
class StatisticsPanel : public Engine::Component {
public:
    const char* ClassName() const override { return "StatisticsPanel"; }
    void Start() override;
    void Update() override;
    void OnGUI() override;

    float GetFps() const { return fps; }

private:
    int frameCount = 0;
    float recordTime = 0.0f;
    float fps = 30.0f;
};

}  // namespace TesselFramework
