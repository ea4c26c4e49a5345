// Script surface of the helper API, and of the tweens it hands out.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/vcam/LensSettings.h"
#include "framework/core/GameManager.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaHelper.h"
#include "framework/script/LuaPointerHandler.h"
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

// Pause, Play, IsActive and IsPlaying are bound straight from their member pointers, while Kill
// goes through two lambdas under one script name: one for a call without arguments, one for a call
// with a boolean. A pointer to a member function carries no default arguments and must name one
// exact signature, so each form of the call is spelled out in its own wrapper.
void BindTween(ScriptState& state) {
    // The string is the full name the class is registered under. GetType looks classes up by the
    // same spelling, so changing it here changes what scripts have to ask for.
    Bind<Engine::Tween>(state, "Engine.Tween")
        .Method("Pause", &Engine::Tween::Pause)
        .Method("Play", &Engine::Tween::Play)
        .Method("Kill", [](Engine::Tween& t) { t.Kill(); })
        .Method("Kill", [](Engine::Tween& t, bool complete) { t.Kill(complete); })
        .Method("IsActive", &Engine::Tween::IsActive)
        .Method("IsPlaying", &Engine::Tween::IsPlaying);
}

// Entries take two forms. A function pointer exposes the C++ static with its full parameter list;
// a lambda adapts it where scripts need a shorter call or a result with no C++ function behind it.
// The quoted names are the contract with scripts, so a C++ function can be renamed as long as its
// string stays. GetChildren and GetChildrenAsArray are two names for one function, so a change to
// it shows under both. GetList and GetTexture2DList build a new empty vector on each call, so its
// element type int has no effect on what scripts receive.
void BindLuaHelper(ScriptState& state) {
    // Names that appear twice in this chain are overloads told apart by their arguments:
    // WorldToCanvasPoint with or without a camera, Instantiate with or without its second
    // argument, ObjectIsNull for an engine object or for some other value. The ScriptValue form
    // lets scripts ask about plain values too: the number 5 is no engine object and gives false,
    // while a destroyed object reaches the pointer form and gives true.
    Bind<LuaHelper>(state, "TesselFramework.LuaHelper")
        // The bound class of that full name (its table), or nil.
        .Static("GetType",
                [&state](const std::string& name) -> TesselLua::ScriptTable {
                    // The name is looked up first, so GetTable runs just for names that are
                    // registered; another name gets a default-constructed table, which scripts see
                    // as nil. The closure holds `state` by reference, so the ScriptState must
                    // outlive the bound function.
                    return state.Data().FindByName(name) ? state.GetTable(name) : TesselLua::ScriptTable();
                })
        .Static("GetResManager", &LuaHelper::GetResManager)
        .Static("GetNetManager", &LuaHelper::GetNetManager)
        .Static("GetSoundManager", &LuaHelper::GetSoundManager)
        .Static("GetSceneManager", &LuaHelper::GetSceneManager)
        .Static("GetGameManager", &LuaHelper::GetGameManager)
        .Static("GetNativeManager", &LuaHelper::GetNativeManager)
        .Static("AddLuaBehaviour", &LuaHelper::AddLuaBehaviour)
        .Static("GetLuaBehaviour", &LuaHelper::GetLuaBehaviour)
        .Static("AddLuaDragHandler", &LuaHelper::AddLuaDragHandler)
        .Static("GetLuaDragHandler", &LuaHelper::GetLuaDragHandler)
        .Static("AddLuaPointerHandler", &LuaHelper::AddLuaPointerHandler)
        .Static("GetLuaPointerHandler", &LuaHelper::GetLuaPointerHandler)
        .Static("AddClick", &LuaHelper::AddClick)
        .Static("RemoveClickListeners", &LuaHelper::RemoveClickListeners)
        .Static("AddToggleEvent", &LuaHelper::AddToggleEvent)
        .Static("RemoveToggleEvents", &LuaHelper::RemoveToggleEvents)
        .Static("AddSliderEvent", &LuaHelper::AddSliderEvent)
        .Static("AddDropdownEvent", &LuaHelper::AddDropdownEvent)
        .Static("AddInputEndEditEvent", &LuaHelper::AddInputEndEditEvent)
        .Static("AddInputValueChangedEvent", &LuaHelper::AddInputValueChangedEvent)
        .Static("CheckRayOverObject", &LuaHelper::CheckRayOverObject)
        .Static("IsPointerOverSceneObject", &LuaHelper::IsPointerOverSceneObject)
        .Static("WorldToCanvasPoint",
                [](Engine::Canvas& canvas, const glm::vec3& position) {
                    // The two-argument form passes a null camera, which WorldToCanvasPoint
                    // replaces with the main camera. A script that leaves the camera out therefore
                    // gets a NullObjectError when there is no main camera.
                    return LuaHelper::WorldToCanvasPoint(canvas, position, nullptr);
                })
        .Static("WorldToCanvasPoint", &LuaHelper::WorldToCanvasPoint)
        .Static("WorldToScreenPoint", &LuaHelper::WorldToScreenPoint)
        .Static("WorldToUIPoint", &LuaHelper::WorldToUIPoint)
        .Static("ScreenToWorldPoint", &LuaHelper::ScreenToWorldPoint)
        .Static("SetChildrenImageMaterial", &LuaHelper::SetChildrenImageMaterial)
        .Static("SetChildrenTextMaterial", &LuaHelper::SetChildrenTextMaterial)
        .Static("CalculateLengthOfText", &LuaHelper::CalculateLengthOfText)
        .Static("GetPreferredSizeHeight", &LuaHelper::GetPreferredSizeHeight)
        .Static("RaycastRay", &LuaHelper::RaycastRay)
        .Static("RaycastRayWithMask", &LuaHelper::RaycastRayWithMask)
        .Static("Raycast2D", &LuaHelper::Raycast2D)
        .Static("GetSamplePosition", &LuaHelper::GetSamplePosition)
        .Static("MaterialSetTexture", &LuaHelper::MaterialSetTexture)
        .Static("MaterialSetFloat", &LuaHelper::MaterialSetFloat)
        .Static("GetMaterials", &LuaHelper::GetMaterials)
        .Static("GetMaterial", &LuaHelper::GetMaterial)
        .Static("SetCameraLayerCullDistance", &LuaHelper::SetCameraLayerCullDistance)
        .Static("GetLinearFog", &LuaHelper::GetLinearFog)
        .Static("ParticleSystemLength", &LuaHelper::ParticleSystemLength)
        .Static("GetAllParticleSystem", &LuaHelper::GetAllParticleSystem)
        .Static("GetAnimationLength", &LuaHelper::GetAnimationLength)
        .Static("SetVirtualCameraEaseTime", &LuaHelper::SetVirtualCameraEaseTime)
        .Static("GetLengthFromCamera", &LuaHelper::GetLengthFromCamera)
        .Static("GetPlayerTemplateBindingKeys", &LuaHelper::GetPlayerTemplateBindingKeys)
        .Static("SetAutoRotationLandscape", &LuaHelper::SetAutoRotationLandscape)
        .Static("SetAutoRotationPortrait", &LuaHelper::SetAutoRotationPortrait)
        .Static("SetCopyBuffer", &LuaHelper::SetCopyBuffer)
        .Static("GetCopyBuffer", &LuaHelper::GetCopyBuffer)
        .Static("GetSystemLanguage", &LuaHelper::GetSystemLanguage)
        .Static("GotoEmail", &LuaHelper::GotoEmail)
        .Static("CaptureCamera", &LuaHelper::CaptureCamera)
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

// The macro supplies `state`, and both calls register into that one ScriptState. A further class
// for scripts needs its own Bind function and a call here, since a Bind function that is not
// called registers nothing.
TESSEL_LUA_BINDINGS(LuaHelperBindings) {
    // Gives the tween class its script methods before the helper that hands tweens out is bound.
    BindTween(state);
    // GetType searches the state at the moment a script calls it, not while binding, so it also
    // finds classes registered after this call.
    BindLuaHelper(state);
}
