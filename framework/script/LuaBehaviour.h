#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Base.h"
#include "framework/services/IUpdateTarget.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

class UpdateManager;

// Script functions of a script-driven component, by the name the framework
// calls them under.
using LuaBehaviourFuncDic = std::map<std::string, TesselLua::ScriptFunction, std::less<>>;

// Adds the pairs (names[i], funcs[i]) for every i of `funcs`, then sets
// `displayName`. A name already bound (or missing from `names`) raises
// Engine::ArgumentError: the pairs before it stay, it and the rest are not
// added, and the display name keeps its value.
void BindLuaBehaviourFuncs(LuaBehaviourFuncDic& dic, const std::vector<std::string>& names,
                           const std::vector<TesselLua::ScriptFunction>& funcs, std::string& displayName,
                           const std::string& newDisplayName);
// The function bound under `name` while it can be called (bound, its VM alive); else null.
const TesselLua::ScriptFunction* FindLuaBehaviourFunc(const LuaBehaviourFuncDic& dic, std::string_view name);

// Forwards a scene object's lifecycle, per-frame, physics-contact and
// named events to script functions bound by name. The per-frame functions
// ("Update", "FixedUpdate", "LateUpdate") run through the UpdateManager:
// the behaviour is listed there by OnAwake and by every later enable, and
// taken off when it is disabled or destroyed. Errors raised by the script
// functions are not caught.
class LuaBehaviour : public View, public IUpdateTarget {
public:
    LuaBehaviour();
    const char* ClassName() const override { return "LuaBehaviour"; }

    std::string displayName = "Undefine";

    void SetLuaBehaviourFunc(const std::vector<std::string>& funcNameArr,
                             const std::vector<TesselLua::ScriptFunction>& funcArr,
                             const std::string& displayName);
    const LuaBehaviourFuncDic& GetLuaBehaviourFuncDic() const { return luaBehaviourFuncDic; }

    // Lists the behaviour with the UpdateManager, then calls "OnAwake".
    void OnAwake();
    // The entry named events reach ("OnEventListener" sent with a text).
    void OnEventListener(const std::string& text);

    void ManagerUpdate() override;
    void ManagerFixedUpdate() override;
    void ManagerLateUpdate() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

private:
    void AddTask();
    void RemoveTask();
    UpdateManager* GetUpdateManager();
    void Call(std::string_view name) const;
    void CallWithTrigger(std::string_view name, Engine::Collider& other) const;
    void CallWithCollision(std::string_view name, const Engine::Collision& collision) const;

    Engine::Ref<UpdateManager> updateMgr;
    LuaBehaviourFuncDic luaBehaviourFuncDic;
    // The per-frame functions, found once at binding (map nodes stay put).
    const TesselLua::ScriptFunction* m_update = nullptr;
    const TesselLua::ScriptFunction* m_fixedUpdate = nullptr;
    const TesselLua::ScriptFunction* m_lateUpdate = nullptr;
    bool m_listed = false;  // added to the dispatcher and not removed since
};

}  // namespace TesselFramework
