/*
 * Counts frames in Update and, on each eleventh one, divides the count by the real time elapsed
 * since the last measurement; OnGUI draws the latest result.
 */
#include "framework/core/StatisticsPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/GUI.h"
#include "framework/core/StringFormat.h"

namespace TesselFramework {

void StatisticsPanel::Start() {
    recordTime = static_cast<float>(GetEngine().GetRealtimeSinceStartup());
}

void StatisticsPanel::Update() {
    ++frameCount;
    if (frameCount <= 10) return;
    const float now = static_cast<float>(GetEngine().GetRealtimeSinceStartup());
    // Without elapsed time the old rate stays, which avoids a division by zero.
    if (now > recordTime) fps = frameCount / (now - recordTime);
    frameCount = 0;
    recordTime = now;
}

void StatisticsPanel::OnGUI() {
    Engine::GUIStyle style;
    style.fontSize = 30;
    style.background = false;
    style.textColor = {1.0f, 0.0f, 0.0f, 1.0f};
    GetEngine().GetGUI().Label({10, 30, 300, 50}, StringFormat::Format("FPS:{0:F1}", {fps}), style);
}

}  // namespace TesselFramework
