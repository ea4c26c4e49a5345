/*
 * Reads the drawn screen into a texture, wraps it in a sprite and passes that to a callback. The
 * static calls go through one shared component, made on demand, and the script overload turns its
 * function into a C++ callback, so both kinds of request end in the same routine. That routine
 * first waits for the frame to be finished.
 */
#include "framework/scene/ScreenshotHelper.h"

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"

namespace TesselFramework {

Engine::Ref<ScreenshotHelper> ScreenshotHelper::_instance;

void ScreenshotHelper::Awake() {
    // The first component to wake becomes the shared one; a later one does not replace it.
    if (!_instance) _instance = this;
    // A capture reads the drawn frame, so frames must be drawn even without a camera.
    GetEngine().GetSystem<Engine::RenderSystem>();
}

ScreenshotHelper& ScreenshotHelper::Instance() {
    if (ScreenshotHelper* existing = _instance.Get()) return *existing;
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine) throw Engine::InvalidOperationError("ScreenshotHelper needs a running engine");
    auto* helper = engine->CreateSceneObject("[ScreenshotHelper]")->AddComponent<ScreenshotHelper>();
    _instance = helper;
    return *helper;
}

void ScreenshotHelper::iCapture(Callback onCaptured) {
    Instance().Capture(std::move(onCaptured));
}

void ScreenshotHelper::iCapture(TesselLua::ScriptFunction onCaptured) {
    Instance().Capture(std::move(onCaptured));
}

void ScreenshotHelper::Capture(Callback onCaptured) {
    StartRoutine(CaptureRoutine(std::move(onCaptured)));
}

void ScreenshotHelper::Capture(TesselLua::ScriptFunction onCaptured) {
    // Wrapping a null function would give a non-empty callback that the routine would then call;
    // an empty one is skipped there.
    if (onCaptured.IsNull()) return Capture(Callback{});
    Capture([function = std::move(onCaptured)](const std::shared_ptr<Engine::Sprite>& sprite) {
        function.Call(sprite);
    });
}

Engine::Routine ScreenshotHelper::CaptureRoutine(Callback onCaptured) {
    // The size is read after this wait too, so it belongs to the frame whose pixels are copied.
    co_await Engine::EndOfFrame();
    const Engine::Screen& screen = GetEngine().GetScreen();
    const int width = screen.GetWidth();
    const int height = screen.GetHeight();
    auto texture =
        std::make_shared<Engine::Texture2D>("Screenshot", width, height, Engine::TextureFormat::RGB24, false);
    const glm::vec4 whole(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    texture->ReadPixels(whole, 0, 0);
    texture->Apply();
    const auto sprite = Engine::Sprite::Create(texture, whole, {0.0f, 0.0f});
    if (onCaptured) onCaptured(sprite);
    co_await Engine::NextFrame();
}

}  // namespace TesselFramework
