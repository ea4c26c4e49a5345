/*
 * Works out a scale factor and hands it to the canvas on the same object, when enabled and on
 * every update, so changes to the screen or the settings take effect without a notification.
 * Without a Canvas nothing happens.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

std::unique_ptr<Component> CanvasScaler::Clone() const {
    auto copy = std::make_unique<CanvasScaler>();
    copy->uiScaleMode = uiScaleMode;
    copy->scaleFactor = scaleFactor;
    copy->referenceResolution = referenceResolution;
    copy->matchWidthOrHeight = matchWidthOrHeight;
    return copy;
}

void CanvasScaler::ReadFields(const ComponentFields& fields) {
    uiScaleMode = static_cast<ScaleMode>(std::clamp(fields.Get("uiScaleMode", 0), 0, 1));
    scaleFactor = fields.Get("scaleFactor", scaleFactor);
    const glm::vec3 reference = fields.GetVector3("referenceResolution", {referenceResolution, 0.0f});
    referenceResolution = {reference.x, reference.y};
    matchWidthOrHeight = fields.Get("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const Screen& screen = GetEngine().GetScreen();
    // Sizes of zero or less have no usable ratio or logarithm, so the scale stays neutral.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.GetWidth() <= 0 ||
        screen.GetHeight() <= 0)
        return 1.0f;
    const float logWidth = std::log2(screen.GetWidth() / referenceResolution.x);
    const float logHeight = std::log2(screen.GetHeight() / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms balances opposite ratios: with a reference of 800 x 600, a 1600 x 300
    // screen has logs 1 and -1, so a match of 0.5 gives exp2(0) = 1, where averaging 2 and 0.5
    // would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetSceneObject()->GetComponent<Canvas>())
        canvas->SetScaleFactor(ComputeScaleFactor());
}

}  // namespace Engine
