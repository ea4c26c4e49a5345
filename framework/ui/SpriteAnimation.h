#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/FrameAnimation.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace TesselFramework {

// Plays a list of sprites on the image of its object, each at its native
// size, with optional fades in and out. A finished forward run calls the
// completion function once.
class SpriteAnimation : public FrameAnimation {
public:
    const char* ClassName() const override { return "SpriteAnimation"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // "SpriteFrames" is a list of sprite references; "ReturnStartFrame",
    // "FadeInTime" and "FadeOutTime" as named.
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Fades in first when FadeInTime > 0.
    void Play();
    void Rewind();
    int FrameCount() const override { return static_cast<int>(SpriteFrames.size()); }

    std::vector<std::shared_ptr<Engine::Sprite>> SpriteFrames;
    bool ReturnStartFrame = false;
    float FadeInTime = 0.0f;
    float FadeOutTime = 0.0f;
    Engine::Ref<Engine::Image> ImageSource;

private:
    void ShowFrame(int index) override;
    void PastTheEnd() override;
    void Completed();
    // Tweens the image's alpha to `alpha`, then runs `done`.
    void Fade(float alpha, float seconds, std::function<void()> done);
};

}  // namespace TesselFramework
