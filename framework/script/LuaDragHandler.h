#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// Forwards drag events to script functions: first the main function, with
// the event name and the pointer event data, then the extra functions kept
// under that event name, in the order they were added, with the data alone.
// Null functions (or functions of a VM that is gone) are skipped; what a
// function raises reaches the engine, which reports it.
class LuaDragHandler : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    LuaDragHandler() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "LuaDragHandler"; }

    void SetLuaDragHandlerFunc(TesselLua::ScriptFunction func, std::string name);
    void AddDragHandlerDelegate(const std::string& dragHandlerName,
                                TesselLua::ScriptFunction dragHandlerLuaFunc);
    void ClearDragHandlerDelegate(const std::string& dragHandlerName);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    std::string displayName = "Undefine";
    TesselLua::ScriptFunction luaDragHandlerFunc;
    std::map<std::string, std::vector<TesselLua::ScriptFunction>> dragDelegateDict;

private:
    void Forward(const std::string& eventName, Engine::PointerEventData& eventData) const;
};

}  // namespace TesselFramework
