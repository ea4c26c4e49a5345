#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Calls script functions bound by event name when an animation clip's
// event sends "OnEvent" with that name as its text. Errors raised by the
// script functions are not caught.
class AnimationEvent : public Engine::Component {
public:
    const char* ClassName() const override { return "AnimationEvent"; }

    // Binds, replacing any function bound to that name.
    void AddEventListener(const std::string& eventName, const TesselLua::ScriptFunction& action);
    // Binds pair by pair for every name; a name without a function raises
    // Engine::ArgumentError, keeping the pairs before it.
    void AddEventListeners(const std::vector<std::string>& eventNameArr,
                           const std::vector<TesselLua::ScriptFunction>& actionArr);
    // Calls the function bound to `eventName` with the name; an empty name does nothing.
    void OnEvent(const std::string& eventName);

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

private:
    std::map<std::string, TesselLua::ScriptFunction, std::less<>> eventActionMap;
};

}  // namespace TesselFramework
