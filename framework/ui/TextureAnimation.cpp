/*
 * Supplies the texture side of a frame animation whose timing lives in the base class. Awake must
 * find the material before ShowFrame can have an effect; without a renderer, showing a frame does
 * nothing.
 */
#include "framework/ui/TextureAnimation.h"

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> TextureAnimation::Clone() const {
    auto copy = std::make_unique<TextureAnimation>();
    CopyPlaySettingsTo(*copy);
    // The textures themselves are shared; the material is left for the copy's own Awake to find.
    copy->TextureFrames = TextureFrames;
    return copy;
}

void TextureAnimation::ReadFields(const Engine::ComponentFields& fields) {
    ReadPlaySettings(fields);
    if (fields.Json().contains("TextureFrames"))
        TextureFrames = fields.GetAssets<Engine::Texture2D>("TextureFrames");
}

void TextureAnimation::Awake() {
    if (auto* renderer = GetSceneObject()->GetComponent<Engine::Renderer>()) mat = renderer->GetMaterial();
}

void TextureAnimation::Start() {
    if (AutoPlay) Play();
}

void TextureAnimation::Rewind() {
    if (FrameCount() > 0) GoTo(0);
    Play();
}

// The index is not checked here and must lie within TextureFrames.
void TextureAnimation::ShowFrame(int index) {
    if (mat) mat->SetTexture("_MainTex", TextureFrames[index]);
}

}  // namespace TesselFramework
