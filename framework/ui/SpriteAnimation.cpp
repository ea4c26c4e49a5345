/*
 * Shows a list of sprites on an Image and wraps the inherited playback in optional fades. Play
 * fades in and then calls PlayForward; PastTheEnd fades out and then calls Completed. Both skip
 * the fade when its time is not positive or there is no image. Awake looks the image up, so it has
 * to run before frames can be shown.
 */
#include "framework/ui/SpriteAnimation.h"

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace TesselFramework {

// ImageSource is left out on purpose of the copied fields: the clone looks up the Image on its own
// object in Awake. A new setting needs a line both here and in ReadFields.
std::unique_ptr<Engine::Component> SpriteAnimation::Clone() const {
    auto copy = std::make_unique<SpriteAnimation>();
    CopyPlaySettingsTo(*copy);
    copy->SpriteFrames = SpriteFrames;
    copy->ReturnStartFrame = ReturnStartFrame;
    copy->FadeInTime = FadeInTime;
    copy->FadeOutTime = FadeOutTime;
    return copy;
}

void SpriteAnimation::ReadFields(const Engine::ComponentFields& fields) {
    ReadPlaySettings(fields);
    // A missing key keeps the current frames, just as the reads below pass the current value as
    // the default.
    if (fields.Json().contains("SpriteFrames"))
        SpriteFrames = fields.GetAssets<Engine::Sprite>("SpriteFrames");
    ReturnStartFrame = fields.Get("ReturnStartFrame", ReturnStartFrame);
    FadeInTime = fields.Get("FadeInTime", FadeInTime);
    FadeOutTime = fields.Get("FadeOutTime", FadeOutTime);
}

void SpriteAnimation::Awake() {
    ImageSource = GetSceneObject()->GetComponent<Engine::Image>();
}

void SpriteAnimation::Start() {
    if (!AutoPlay) return;
    // Only the forward start goes through Play and its fade-in.
    if (Foward)
        Play();
    else
        PlayReverse();
}

void SpriteAnimation::OnDisable() {
    if (ReturnStartFrame && FrameCount() > 0) GoTo(0);
}

// The index is not checked, so it must lie within SpriteFrames. A null sprite is still assigned,
// but the rect keeps its previous size.
void SpriteAnimation::ShowFrame(int index) {
    Engine::Image* image = ImageSource.Get();
    if (!image) return;
    const std::shared_ptr<Engine::Sprite>& sprite = SpriteFrames[index];
    image->SetSprite(sprite);
    if (sprite)
        if (auto* rect = image->GetRectTransform()) {
            const glm::vec4 area = sprite->GetRect();
            rect->SetSizeDelta({area.z, area.w});
        }
}

void SpriteAnimation::Fade(float alpha, float seconds, std::function<void()> done) {
    // The tween's functions hold this reference and test it on each use, as the image may go away
    // during the fade.
    Engine::Ref<Engine::Image> image = ImageSource;
    Engine::TweenManager::Of(GetEngine())
        .To([image] { return image ? image->color.a : 0.0f; },
            [image](float a) {
                if (image) image->color.a = a;
            },
            alpha, seconds, image.Get())
        ->OnComplete(std::move(done));
}

void SpriteAnimation::Play() {
    if (FadeInTime <= 0.0f || !ImageSource) return PlayForward();
    ImageSource->color.a = 0.0f;
    // Held as a Ref because this component may be destroyed before the fade completes.
    Fade(1.0f, FadeInTime, [self = Engine::Ref<SpriteAnimation>(this)] {
        if (self) self->PlayForward();
    });
}

void SpriteAnimation::Rewind() {
    // Frame 0 is set before Play, so a fade-in reveals the first frame and not the one last shown.
    if (FrameCount() > 0) GoTo(0);
    Play();
}

void SpriteAnimation::PastTheEnd() {
    if (FadeOutTime <= 0.0f || !ImageSource) return Completed();
    Fade(0.0f, FadeOutTime, [self = Engine::Ref<SpriteAnimation>(this)] {
        if (self) self->Completed();
    });
}

void SpriteAnimation::Completed() {
    Finish();
    if (ReturnStartFrame && FrameCount() > 0) GoTo(0);
}

}  // namespace TesselFramework
