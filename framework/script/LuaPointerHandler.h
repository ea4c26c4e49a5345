#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Forwards the pointer events of its user-interface element to one script
// function, called with the event name and the pointer event data. Without
// a function (or once its VM is gone) events are ignored; what the function
// raises reaches the engine, which reports it.
class LuaPointerHandler : public Engine::Component,
                          public Engine::IPointerClickHandler,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerEnterHandler,
                          public Engine::IPointerExitHandler,
                          public Engine::IPointerUpHandler {
public:
    LuaPointerHandler() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "LuaPointerHandler"; }

    void SetLuaPointerHandlerFunc(TesselLua::ScriptFunction func, std::string name);

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    std::string displayName = "Undefine";
    TesselLua::ScriptFunction luaPointerHandlerFunc;

private:
    void Forward(const char* eventName, Engine::PointerEventData& eventData) const;
};

}  // namespace TesselFramework
