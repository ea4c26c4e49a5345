#include "framework/ui/TextureAnimation.h"

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace TesselFramework {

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

void TextureAnimation::ShowFrame(int index) {
    if (mat) mat->SetTexture("_MainTex", TextureFrames[index]);
}

}  // namespace TesselFramework
