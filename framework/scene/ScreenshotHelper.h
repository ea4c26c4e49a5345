#pragma once
#include <functional>
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Captures the whole screen, as drawn at the end of a frame, into a sprite
// (an opaque RGB texture of the screen's size, pivot at its bottom left)
// and hands it to a callback, which may be null. Main thread only.
class ScreenshotHelper : public Engine::Component {
public:
    using Callback = std::function<void(const std::shared_ptr<Engine::Sprite>&)>;

    const char* ClassName() const override { return "ScreenshotHelper"; }
    void Awake() override;

    // The shared component, created on first use on the object "[ScreenshotHelper]".
    static ScreenshotHelper& Instance();
    // Runs the capture routine on Instance().
    static void iCapture(Callback onCaptured);
    static void iCapture(TesselLua::ScriptFunction onCaptured);

    void Capture(Callback onCaptured);
    void Capture(TesselLua::ScriptFunction onCaptured);

private:
    Engine::Routine CaptureRoutine(Callback onCaptured);

    static Engine::Ref<ScreenshotHelper> _instance;
};

}  // namespace TesselFramework
