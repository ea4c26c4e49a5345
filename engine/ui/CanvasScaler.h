#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Engine {

class ComponentFields;

// Sets its canvas's scale factor each frame: a constant one, or one that
// scales a reference resolution to the screen, matching width (0), height
// (1) or a blend between them (on a logarithmic scale).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    const char* ClassName() const override { return "CanvasScaler"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "uiScaleMode", "scaleFactor", "referenceResolution" ([x, y]), "matchWidthOrHeight".
    void ReadFields(const ComponentFields& fields);
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    void Apply();
};

}  // namespace Engine
