/*
 * Funnels five engine pointer callbacks into Forward, which calls one stored script function with
 * the callback's own name first, so a single function can tell a press from a click.
 */
#include "framework/script/LuaPointerHandler.h"

#include "engine/ui/PointerEventData.h"

namespace TesselFramework {

void LuaPointerHandler::SetLuaPointerHandlerFunc(TesselLua::ScriptFunction func, std::string name) {
    luaPointerHandlerFunc = std::move(func);
    displayName = std::move(name);
}

void LuaPointerHandler::Forward(const char* eventName, Engine::PointerEventData& eventData) const {
    // Returning before Share means an element with no script function does no work for its events.
    if (luaPointerHandlerFunc.IsNull()) return;
    luaPointerHandlerFunc.Call(eventName, eventData.Share());
}

void LuaPointerHandler::OnPointerClick(Engine::PointerEventData& eventData) {
    Forward("OnPointerClick", eventData);
}

void LuaPointerHandler::OnPointerDown(Engine::PointerEventData& eventData) {
    Forward("OnPointerDown", eventData);
}

void LuaPointerHandler::OnPointerEnter(Engine::PointerEventData& eventData) {
    Forward("OnPointerEnter", eventData);
}

void LuaPointerHandler::OnPointerExit(Engine::PointerEventData& eventData) {
    Forward("OnPointerExit", eventData);
}

void LuaPointerHandler::OnPointerUp(Engine::PointerEventData& eventData) {
    Forward("OnPointerUp", eventData);
}

}  // namespace TesselFramework
