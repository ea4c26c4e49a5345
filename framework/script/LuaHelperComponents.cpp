// The helper API: script components added to and found on scene objects.
#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaHelper.h"
#include "framework/script/LuaPointerHandler.h"

namespace TesselFramework {

namespace {

// Has to equal the displayName a newly added component starts with. AddNamed finds its new
// component by this text, so a mismatch would leave the component on the object while the caller
// gets null.
constexpr const char* kUndefined = "Undefine";

// Component names are compared exactly, and the search is per type: a LuaBehaviour and a
// LuaDragHandler on one object may share a name.
template <class T>
T* Named(const Engine::SceneObject& object, const std::string& name) {
    // With duplicate names, the first in GetComponents order wins.
    for (T* component : object.GetComponents<T>())
        if (component->displayName == name) return component;
    return nullptr;
}

// A missing name and an unknown name both give null, but just the missing one is logged. An empty
// string counts as a name and is searched for.
template <class T>
T* Find(const Engine::SceneObject& object, const std::optional<std::string>& scriptName,
        const char* operation) {
    if (!scriptName) {
        Engine::Console::Instance().Warning(std::string("[") + operation + "] scriptName is null");
        return nullptr;
    }
    return Named<T>(object, *scriptName);
}

// Adds a T unless the name is taken, and hands back the first T still
// unnamed (normally the new one) for the caller to bind.
template <class T>
T* AddNamed(Engine::SceneObject& object, const std::string& scriptName, const char* operation) {
    // Checked before anything is added, so a refused name leaves the object as it was.
    if (Named<T>(object, scriptName)) {
        Engine::Console::Instance().Warning(std::string("[") + operation + "] 要添加脚本名字已经存在");
        return nullptr;
    }
    object.AddComponent<T>();
    return Named<T>(object, kUndefined);
}

void WarnNoCallback(const char* operation) {
    Engine::Console::Instance().Warning(std::string("[") + operation + "] callback is null");
}

}  // namespace

LuaBehaviour* LuaHelper::AddLuaBehaviour(Engine::SceneObject& object, const std::string& scriptName,
                                         const std::vector<std::string>& funcNames,
                                         const std::vector<TesselLua::ScriptFunction>& funcs) {
    // Tested ahead of AddNamed so that a call without functions does not leave an unnamed
    // component behind, which the next add would pick up.
    if (funcs.empty()) {
        WarnNoCallback("AddLuaBehaviour");
        return nullptr;
    }
    LuaBehaviour* behaviour = AddNamed<LuaBehaviour>(object, scriptName, "AddLuaBehaviour");
    if (!behaviour) return nullptr;
    // Functions and name go in before OnAwake, so the awake step already finds them. The name also
    // ends the component's unnamed state, so a later AddNamed passes over it.
    behaviour->SetLuaBehaviourFunc(funcNames, funcs, scriptName);
    behaviour->OnAwake();
    return behaviour;
}

LuaBehaviour* LuaHelper::GetLuaBehaviour(Engine::SceneObject& object,
                                         const std::optional<std::string>& scriptName) {
    return Find<LuaBehaviour>(object, scriptName, "GetLuaBehaviour");
}

// Returns null just when AddNamed does; a null function is logged and still stored.
LuaDragHandler* LuaHelper::AddLuaDragHandler(Engine::SceneObject& object, const std::string& scriptName,
                                             TesselLua::ScriptFunction func) {
    // A drag handler may go without a main function: its delegates do the work.
    if (func.IsNull()) WarnNoCallback("AddLuaDragHandler");
    LuaDragHandler* handler = AddNamed<LuaDragHandler>(object, scriptName, "AddLuaDragHandler");
    // The name is set together with the function, which makes the handler findable through
    // GetLuaDragHandler.
    if (handler) handler->SetLuaDragHandlerFunc(std::move(func), scriptName);
    return handler;
}

LuaDragHandler* LuaHelper::GetLuaDragHandler(Engine::SceneObject& object,
                                             const std::optional<std::string>& scriptName) {
    return Find<LuaDragHandler>(object, scriptName, "GetLuaDragHandler");
}

LuaPointerHandler* LuaHelper::AddLuaPointerHandler(Engine::SceneObject& object, const std::string& scriptName,
                                                   TesselLua::ScriptFunction func) {
    // Unlike a drag handler, a pointer handler without a function is refused, before a component
    // is added.
    if (func.IsNull()) {
        WarnNoCallback("AddLuaPointerHandler");
        return nullptr;
    }
    LuaPointerHandler* handler = AddNamed<LuaPointerHandler>(object, scriptName, "AddLuaPointerHandler");
    if (handler) handler->SetLuaPointerHandlerFunc(std::move(func), scriptName);
    return handler;
}

LuaPointerHandler* LuaHelper::GetLuaPointerHandler(Engine::SceneObject& object,
                                                   const std::optional<std::string>& scriptName) {
    return Find<LuaPointerHandler>(object, scriptName, "GetLuaPointerHandler");
}

}  // namespace TesselFramework
