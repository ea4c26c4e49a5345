/*
 * Passes the drag events of a user-interface object on to scripts. The three engine callbacks
 * differ only in the event name they give to Forward, which calls the main function and then the
 * delegates stored under that name.
 */
#include "framework/script/LuaDragHandler.h"

#include "engine/ui/PointerEventData.h"

namespace TesselFramework {

void LuaDragHandler::SetLuaDragHandlerFunc(TesselLua::ScriptFunction func, std::string name) {
    luaDragHandlerFunc = std::move(func);
    displayName = std::move(name);
}

void LuaDragHandler::AddDragHandlerDelegate(const std::string& dragHandlerName,
                                            TesselLua::ScriptFunction dragHandlerLuaFunc) {
    // The first function for a name creates its list. Duplicates are kept, so a function added
    // twice is called twice.
    dragDelegateDict[dragHandlerName].push_back(std::move(dragHandlerLuaFunc));
}

void LuaDragHandler::ClearDragHandlerDelegate(const std::string& dragHandlerName) {
    dragDelegateDict.erase(dragHandlerName);
}

void LuaDragHandler::Forward(const std::string& eventName, Engine::PointerEventData& eventData) const {
    const auto shared = eventData.Share();
    if (!luaDragHandlerFunc.IsNull()) luaDragHandlerFunc.Call(eventName, shared);
    // Searched after the main function has run, so delegates it adds or clears for this event
    // already count for the same event.
    const auto found = dragDelegateDict.find(eventName);
    if (found == dragDelegateDict.end()) return;
    // A copy: a delegate may add or clear delegates while the list is called.
    const std::vector<TesselLua::ScriptFunction> delegates = found->second;
    for (const TesselLua::ScriptFunction& fn : delegates)
        if (!fn.IsNull()) fn.Call(shared);
}

void LuaDragHandler::OnBeginDrag(Engine::PointerEventData& eventData) {
    Forward("OnBeginDrag", eventData);
}

void LuaDragHandler::OnDrag(Engine::PointerEventData& eventData) {
    Forward("OnDrag", eventData);
}

void LuaDragHandler::OnEndDrag(Engine::PointerEventData& eventData) {
    Forward("OnEndDrag", eventData);
}

}  // namespace TesselFramework
