#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class PointerEventData;
}

namespace TesselFramework {

// Lets a click on an overlay reach the button beneath it: a pointer up on
// the overlay goes to the script's callback with the pointer's screen
// position, and the script may then press the first button under the
// pointer below the overlay (PressEvent).
class UIPermeate : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler {
public:
    const char* ClassName() const override { return "UIPermeate"; }
    void OnDestroy() override;

    void SetClickCallBack(TesselLua::ScriptFunction function) { clickCallBackAction = std::move(function); }
    // Presses the first button hit under the remembered pointer, the
    // overlay itself left out; at most one.
    void PressEvent();

    // The overlay must take the press for the release to reach it.
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    TesselLua::ScriptFunction clickCallBackAction;
    std::shared_ptr<Engine::PointerEventData> curData;  // the last pointer up
};

}  // namespace TesselFramework
