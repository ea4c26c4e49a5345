/*
 * Calls a named script function as a timeline clip starts and stops. The asset creates behaviours
 * carrying its method and arguments, and the play and pause callbacks use m_playing to pass on
 * changes of state only. Both end in CallScript, which finds the function afresh and builds the
 * Lua call by hand.
 */
#include "framework/script/CallLuaPlayable.h"

#include <lua.hpp>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/script/LuaManager.h"
#include "lua/CallFrame.h"
#include "lua/ScriptState.h"
#include "lua/StackPush.h"

namespace TesselFramework {

void CallLuaPlayable::OnBehaviourPlay(Engine::Playable&, const Engine::FrameData&) {
    // Outside play mode the flag stays false, so the matching pause is ignored as well.
    if (!Engine::Application::IsPlaying() || m_playing) return;
    // Set before the call, so that if the script raises an error the later pause still sends its
    // false.
    m_playing = true;
    CallScript(true);
}

void CallLuaPlayable::OnBehaviourPause(Engine::Playable&, const Engine::FrameData&) {
    if (!m_playing) return;
    m_playing = false;
    CallScript(false);
}

void CallLuaPlayable::CallScript(bool playing) const {
    // A missing manager or a missing state leaves the function null and ends in the same console
    // error as an unknown name.
    const auto* lua = TesselAppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua);
    TesselLua::ScriptState* state = lua ? lua->GetLuaState() : nullptr;
    const TesselLua::ScriptFunction function =
        state ? state->GetFunction(method) : TesselLua::ScriptFunction();
    if (function.IsNull()) {
        Engine::Console::Instance().Error("[CallLuaPlayable] script function '" + method +
                                          "' does not exist");
        return;
    }
    // The argument count is only known at run time, so push them one by one.
    TesselLua::CallFrame frame(function.Handle()->Vm());
    // The two extra slots hold the function and the flag: three args need five slots, and Run is
    // then told of four arguments.
    if (!lua_checkstack(frame.L(), static_cast<int>(args.size()) + 2))
        throw Engine::OverflowError("CallLuaPlayable: too many arguments for '" + method + "'");
    frame.PushRef(function.Handle()->Id());
    TesselLua::Stack::Push(frame.L(), playing);
    for (const std::string& arg : args) TesselLua::Stack::Push(frame.L(), arg);
    frame.Run(static_cast<int>(args.size()) + 1, 0);
}

std::shared_ptr<Engine::PlayableBehaviour> CallLuaPlayableAsset::CreatePlayable(Engine::PlayableDirector&,
                                                                                Engine::SceneObject*) {
    auto behaviour = std::make_shared<CallLuaPlayable>();
    // Copied by value, so later edits to the asset do not reach behaviours already made.
    behaviour->method = method;
    behaviour->args = args;
    return behaviour;
}

}  // namespace TesselFramework
