#pragma once
#include <memory>
#include <vector>

#include "framework/ui/FrameAnimation.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace TesselFramework {

// Plays a list of textures as the main texture of its renderer's material.
// Driven by other components and scene events; scripts have no surface.
class TextureAnimation : public FrameAnimation {
public:
    const char* ClassName() const override { return "TextureAnimation"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // "TextureFrames" is a list of texture references.
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Start() override;

    void Play() { PlayForward(); }
    void Rewind();
    int FrameCount() const override { return static_cast<int>(TextureFrames.size()); }

    std::vector<std::shared_ptr<Engine::Texture2D>> TextureFrames;
    std::shared_ptr<Engine::Material> mat;

private:
    void ShowFrame(int index) override;
    void PastTheEnd() override { Finish(); }
};

}  // namespace TesselFramework
