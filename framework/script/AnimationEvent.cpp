/*
 * Routes a named event to the script function stored under that name. ReceiveMessage is the
 * engine's way in and passes its text to OnEvent, which looks it up in the map that the
 * AddEventListener methods fill.
 */
#include "framework/script/AnimationEvent.h"

#include "engine/core/Errors.h"

namespace TesselFramework {

void AnimationEvent::AddEventListener(const std::string& eventName, const TesselLua::ScriptFunction& action) {
    eventActionMap[eventName] = action;
}

void AnimationEvent::AddEventListeners(const std::vector<std::string>& eventNameArr,
                                       const std::vector<TesselLua::ScriptFunction>& actionArr) {
    for (size_t i = 0; i < eventNameArr.size(); ++i) {
        if (i >= actionArr.size())
            throw Engine::ArgumentError("AddEventListeners: no function for the event '" + eventNameArr[i] +
                                        "'");
        AddEventListener(eventNameArr[i], actionArr[i]);
    }
}

void AnimationEvent::OnEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    const auto it = eventActionMap.find(eventName);
    // An unbound name and a name bound to a null function are both ignored silently, so clips may
    // carry events nobody listens to.
    if (it != eventActionMap.end() && !it->second.IsNull()) it->second.Call(eventName);
}

bool AnimationEvent::ReceiveMessage(std::string_view method, const std::string& argument) {
    if (method != "OnEvent") return false;
    OnEvent(argument);
    return true;
}

}  // namespace TesselFramework
