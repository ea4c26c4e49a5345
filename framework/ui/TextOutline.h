#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class MeshRenderer;
class TextMesh;
}  // namespace Engine

namespace TesselFramework {

// An outline behind the 3D text on its object: a child "outline" copy of
// the text in `outlineColor`, shifted `pixelSize` screen pixels up (twice as
// far on screens wider or taller than `doubleResolution` when
// `resolutionDependant`), drawn just before the text.
class TextOutline : public Engine::Component {
public:
    const char* ClassName() const override { return "TextOutline"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void Start() override;

    // Copies the text's settings onto the outline; call after changing the text.
    void UpdateView();

    float pixelSize = 0.01f;
    glm::vec4 outlineColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool resolutionDependant = false;
    int doubleResolution = 1024;

    Engine::Ref<Engine::TextMesh> textMesh;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

private:
    // The screen offset of the outline in pixels.
    float OffsetPixels() const;
};

}  // namespace TesselFramework
