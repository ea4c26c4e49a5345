// Script surface of the script-driven components: LuaBehaviour,
// TouchBehaviour and AnimationEvent.
#include <string>
#include <vector>

#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"
#include "framework/script/AnimationEvent.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/TouchBehaviour.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselFramework::AnimationEvent;
using TesselFramework::LuaBehaviour;
using TesselFramework::LuaBehaviourFuncDic;
using TesselFramework::TouchBehaviour;
using TesselLua::Bind;

// The bound names, for scripts that inspect a behaviour.
std::vector<std::string> BoundNames(const LuaBehaviourFuncDic& dic) {
    // Copies the keys in the dictionary's own iteration order. The script receives a snapshot, so
    // changing the returned list does not alter the bindings, and functions bound later do not
    // appear in it.
    std::vector<std::string> names;
    for (const auto& entry : dic) names.push_back(entry.first);
    return names;
}

}  // namespace

// Method names given as strings here are what scripts call, so renaming a C++ method leaves
// scripts working as long as its string stays the same.
TESSEL_LUA_BINDINGS(BehaviourBindings) {
    // Passing the member pointer twice makes displayName readable and writable, while boundNames
    // has just a getter. New functions are therefore bound through SetLuaBehaviourFunc and not by
    // assigning to boundNames.
    Bind<LuaBehaviour>(state, "TesselFramework.LuaBehaviour")
        .Base<Engine::Component>()
        .Property("displayName", &LuaBehaviour::displayName, &LuaBehaviour::displayName)
        .Property("boundNames", [](const LuaBehaviour& b) { return BoundNames(b.GetLuaBehaviourFuncDic()); })
        .Method("SetLuaBehaviourFunc", &LuaBehaviour::SetLuaBehaviourFunc)
        .Method("OnAwake", &LuaBehaviour::OnAwake)
        .Method("OnEventListener", &LuaBehaviour::OnEventListener);

    // The declared base is Component and not LuaBehaviour, so displayName, boundNames and
    // SetLuaBehaviourFunc are bound again here. The move and button handlers are exposed too,
    // which lets a script invoke them directly.
    Bind<TouchBehaviour>(state, "TesselFramework.TouchBehaviour")
        .Base<Engine::Component>()
        .Property("displayName", &TouchBehaviour::displayName, &TouchBehaviour::displayName)
        .Property("boundNames",
                  [](const TouchBehaviour& b) { return BoundNames(b.GetLuaBehaviourFuncDic()); })
        .Method("SetLuaBehaviourFunc", &TouchBehaviour::SetLuaBehaviourFunc)
        .Method("Connect", &TouchBehaviour::Connect)
        .Method("OnMoveStart", &TouchBehaviour::OnMoveStart)
        .Method("OnMove", &TouchBehaviour::OnMove)
        .Method("OnMoveEnd", &TouchBehaviour::OnMoveEnd)
        .Method("OnBtnTouchDownA", &TouchBehaviour::OnBtnTouchDownA)
        .Method("OnBtnTouchDownB", &TouchBehaviour::OnBtnTouchDownB)
        .Method("OnBtnPressedA", &TouchBehaviour::OnBtnPressedA)
        .Method("OnBtnPressedB", &TouchBehaviour::OnBtnPressedB)
        .Method("OnBtnUpA", &TouchBehaviour::OnBtnUpA)
        .Method("OnBtnUpB", &TouchBehaviour::OnBtnUpB);

    // Scripts call OnEvent directly, without the method name check that ReceiveMessage makes.
    // AddEventListeners takes two parallel lists matched by position.
    Bind<AnimationEvent>(state, "TesselFramework.AnimationEvent")
        .Base<Engine::Component>()
        .Method("AddEventListener", &AnimationEvent::AddEventListener)
        .Method("AddEventListeners", &AnimationEvent::AddEventListeners)
        .Method("OnEvent", &AnimationEvent::OnEvent);
}
