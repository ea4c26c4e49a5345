// Script surface of the helper API, and of the tweens it hands out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/core/GameManager.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"
#include "framework/script/LuaHelper.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"
#include "lua/ScriptTable.h"
#include "lua/ScriptValue.h"
#include "lua/StateData.h"
#include "lua/VarArgs.h"

namespace {

using Engine::SceneObject;
using TesselFramework::LuaHelper;
using TesselLua::Bind;
using TesselLua::ScriptState;

void BindTween(ScriptState& state) {
    Bind<Engine::Tween>(state, "Engine.Tween")
        .Method("Pause", &Engine::Tween::Pause)
        .Method("Play", &Engine::Tween::Play)
        .Method("Kill", [](Engine::Tween& t) { t.Kill(); })
        .Method("Kill", [](Engine::Tween& t, bool complete) { t.Kill(complete); })
        .Method("IsActive", &Engine::Tween::IsActive)
        .Method("IsPlaying", &Engine::Tween::IsPlaying);
}

void BindLuaHelper(ScriptState& state) {
    Bind<LuaHelper>(state, "TesselFramework.LuaHelper")
        // The bound class of that full name (its table), or nil.
        .Static("GetType",
                [&state](const std::string& name) -> TesselLua::ScriptTable {
                    return state.Data().FindByName(name) ? state.GetTable(name) : TesselLua::ScriptTable();
                })
        .Static("GetResManager", &LuaHelper::GetResManager)
        .Static("GetNetManager", &LuaHelper::GetNetManager)
        .Static("GetSoundManager", &LuaHelper::GetSoundManager)
        .Static("GetSceneManager", &LuaHelper::GetSceneManager)
        .Static("GetGameManager", &LuaHelper::GetGameManager)
        .Static("GetNativeManager", &LuaHelper::GetNativeManager)
        .Static("OnCallLuaFunc", &LuaHelper::OnCallLuaFunc)
        .Static("OnJsonCallFunc", &LuaHelper::OnJsonCallFunc)
        .Static("SetAutoLocationTextAction", &LuaHelper::SetAutoLocationTextAction)
        .Static("GetChildren", &LuaHelper::GetChildren)
        .Static("GetChildrenAsArray", &LuaHelper::GetChildren)
        .Static("GetChildByName", &LuaHelper::GetChildByName)
        // A destroyed engine object arrives as null; any other value is not null.
        .Static("ObjectIsNull", [](const Engine::Object* object) { return object == nullptr; })
        .Static("ObjectIsNull", [](const TesselLua::ScriptValue&) { return false; })
        .Static("Instantiate",
                [](const SceneObject& source) { return LuaHelper::Instantiate(source, nullptr); })
        .Static("Instantiate", &LuaHelper::Instantiate)
        .Static("SetActive", &LuaHelper::SetActive)
        .Static("TweenToHelper", &LuaHelper::TweenToHelper)
        .Static("PauseGame", &LuaHelper::PauseGame)
        .Static("ResumeGame", &LuaHelper::ResumeGame)
        .Static("GetClientVersion", &LuaHelper::GetClientVersion)
        // Lists are tables to scripts.
        .Static("GetList", [] { return std::vector<int>(); })
        .Static("GetTexture2DList", [] { return std::vector<int>(); })
        .Static("GetVector2", &LuaHelper::GetVector2)
        .Static("StringRelaceAll", &LuaHelper::StringRelaceAll)
        .Static("LongToString", &LuaHelper::LongToString);
}

}  // namespace

TESSEL_LUA_BINDINGS(LuaHelperBindings) {
    BindTween(state);
    BindLuaHelper(state);
}
