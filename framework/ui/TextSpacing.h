#pragma once
#include <memory>

#include "engine/ui/BaseMeshEffect.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Letter spacing for the text label on its object: character k of the whole
// text (lines do not restart the count) moves k × spacing to the right.
class TextSpacing : public Engine::BaseMeshEffect {
public:
    const char* ClassName() const override { return "TextSpacing"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Field: "_textSpacing".
    void ReadFields(const Engine::ComponentFields& fields);

    void ModifyMesh(Engine::VertexHelper& vh) override { Apply(vh, _textSpacing); }

    float GetTextSpacing() const { return _textSpacing; }
    void SetTextSpacing(float spacing);

    // Moves the characters of a mesh of character quads (six stream
    // vertices each) apart; meshes of one character or none stay as they are.
    static void Apply(Engine::VertexHelper& vh, float spacing);

private:
    float _textSpacing = 0.0f;
};

}  // namespace TesselFramework
