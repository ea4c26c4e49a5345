#pragma once
#include <memory>

#include "engine/anim/Gradient.h"
#include "engine/ui/BaseMeshEffect.h"

namespace TesselFramework {

// A colour gradient over every character of the text label on its object,
// top to bottom (or left to right), after letter spacing of its own. Each
// inner key of the gradient cuts the character into one more band, so a
// character has (keys - 1) × 6 vertices; fewer than two keys leave no
// geometry at all.
class TextGradientColor : public Engine::BaseMeshEffect {
public:
    const char* ClassName() const override { return "TextGradientColor"; }
    std::unique_ptr<Engine::Component> Clone() const override;

    void ModifyMesh(Engine::VertexHelper& vh) override;

    const Engine::Gradient& GetGradient() const { return gradientColor; }
    void SetGradient(Engine::Gradient gradient);
    bool IsVertical() const { return isVertical; }
    void SetVertical(bool vertical);
    // Key colours multiply the text's own colours instead of replacing them.
    bool IsMultiplyTextColor() const { return isMultiplyTextColor; }
    void SetMultiplyTextColor(bool multiply);
    float GetTextSpacing() const { return _textSpacing; }
    void SetTextSpacing(float spacing);

private:
    Engine::Gradient gradientColor;
    bool isVertical = true;
    bool isMultiplyTextColor = false;
    float _textSpacing = 1.0f;
};

}  // namespace TesselFramework
