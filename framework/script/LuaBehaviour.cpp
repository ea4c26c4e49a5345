/*
 * Connects a scene object's engine callbacks to script functions stored by name.
 * SetLuaBehaviourFunc fills the dictionary and caches the per-frame entries as pointers. Lifecycle
 * and contact callbacks look their function up at the moment of the event and do nothing when it
 * is absent, while per-frame calls arrive from the UpdateManager and use the cached pointers.
 * AddTask and RemoveTask keep the object on the manager's lists, with m_listed recording whether
 * there is anything to take off.
 */
#include "framework/script/LuaBehaviour.h"

#include <memory>

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/services/UpdateManager.h"

namespace TesselFramework {

using TesselLua::ScriptFunction;

void BindLuaBehaviourFuncs(LuaBehaviourFuncDic& dic, const std::vector<std::string>& names,
                           const std::vector<ScriptFunction>& funcs, std::string& displayName,
                           const std::string& newDisplayName) {
    // `funcs` sets the count, so surplus names are ignored. With names {"Start", "Update"} and
    // three functions, the first two are added and the third raises, reported as function 3
    // because the message counts from 1.
    for (size_t i = 0; i < funcs.size(); ++i) {
        if (i >= names.size())
            throw Engine::ArgumentError("SetLuaBehaviourFunc: no name for function " + std::to_string(i + 1));
        // emplace leaves an existing entry as it is and reports false, so a repeated name cannot
        // replace the function bound first.
        if (!dic.emplace(names[i], funcs[i]).second)
            throw Engine::ArgumentError("SetLuaBehaviourFunc: the script function '" + names[i] +
                                        "' is already bound");
    }
    displayName = newDisplayName;
}

// Takes a string_view without building a string, which the map's transparent std::less<> allows.
// An entry whose function is null counts as absent, so callers test one pointer only.
const ScriptFunction* FindLuaBehaviourFunc(const LuaBehaviourFuncDic& dic, std::string_view name) {
    const auto it = dic.find(name);
    return it == dic.end() || it->second.IsNull() ? nullptr : &it->second;
}

LuaBehaviour::LuaBehaviour()
    : updateMgr(TesselAppFacade::Instance().GetManager<UpdateManager>(ManagerName::Update)) {}

void LuaBehaviour::SetLuaBehaviourFunc(const std::vector<std::string>& funcNameArr,
                                       const std::vector<ScriptFunction>& funcArr, const std::string& name) {
    // Refresh the per-frame pointers even when binding stops half-way.
    struct Refresh {
        // Must be constructed before the binding call: its destructor then runs on return and on a
        // throw alike, and finds the entries that were added before the error.
        LuaBehaviour& self;
        ~Refresh() {
            const auto find = [&](const char* n) {
                const auto it = self.luaBehaviourFuncDic.find(std::string_view(n));
                return it == self.luaBehaviourFuncDic.end() ? nullptr : &it->second;
            };
            self.m_update = find("Update");
            self.m_fixedUpdate = find("FixedUpdate");
            self.m_lateUpdate = find("LateUpdate");
        }
    } refresh{*this};
    BindLuaBehaviourFuncs(luaBehaviourFuncDic, funcNameArr, funcArr, displayName, name);
}

// Looks the manager up again while the stored reference is empty, so a behaviour constructed
// before the manager was registered can still find it.
UpdateManager* LuaBehaviour::GetUpdateManager() {
    if (!updateMgr) updateMgr = TesselAppFacade::Instance().GetManager<UpdateManager>(ManagerName::Update);
    return updateMgr.Get();
}

void LuaBehaviour::AddTask() {
    // Without a per-frame function the manager is not needed, so a behaviour that binds only
    // "Start" works even when none is registered.
    if (!m_update && !m_fixedUpdate && !m_lateUpdate) return;
    UpdateManager* manager = GetUpdateManager();
    if (!manager) throw Engine::NullObjectError("LuaBehaviour: no UpdateManager is registered");
    if (m_update) manager->AddUpdateTask(this);
    if (m_fixedUpdate) manager->AddFixedUpdateTask(this);
    if (m_lateUpdate) manager->AddLateUpdateTask(this);
    m_listed = true;
}

void LuaBehaviour::RemoveTask() {
    // Lets OnDisable be followed by OnDestroy: the second call finds the flag cleared and returns.
    if (!m_listed) return;
    m_listed = false;
    // Reads the stored reference directly, not through GetUpdateManager, so that teardown does not
    // look up a manager the behaviour was not listed with.
    UpdateManager* manager = updateMgr.Get();
    if (!manager) return;  // the dispatcher went first: nothing left to remove from
    if (m_update) manager->RemoveUpdateTask(this);
    if (m_fixedUpdate) manager->RemoveFixedUpdateTask(this);
    if (m_lateUpdate) manager->RemoveLateUpdateTask(this);
}

void LuaBehaviour::Call(std::string_view name) const {
    if (const ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, name)) f->Call();
}

void LuaBehaviour::CallWithTrigger(std::string_view name, Engine::Collider& other) const {
    if (const ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, name)) f->Call(&other);
}

void LuaBehaviour::CallWithCollision(std::string_view name, const Engine::Collision& collision) const {
    // The script gets its own shared copy, which it may keep after the callback returns, when the
    // engine's reference may no longer be valid.
    if (const ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, name))
        f->Call(std::make_shared<Engine::Collision>(collision));
}

void LuaBehaviour::OnAwake() {
    // Listing comes first, so an error in the script's "OnAwake" leaves the behaviour listed, and
    // a missing manager raises before the script runs.
    AddTask();
    Call("OnAwake");
}

void LuaBehaviour::OnEventListener(const std::string& text) {
    if (const ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, "OnEventListener")) f->Call(text);
}

void LuaBehaviour::ManagerUpdate() {
    if (m_update) m_update->Call();
}
void LuaBehaviour::ManagerFixedUpdate() {
    if (m_fixedUpdate) m_fixedUpdate->Call();
}
void LuaBehaviour::ManagerLateUpdate() {
    if (m_lateUpdate) m_lateUpdate->Call();
}

void LuaBehaviour::OnEnable() {
    AddTask();
    Call("OnEnable");
}

void LuaBehaviour::Start() {
    Call("Start");
}

void LuaBehaviour::OnDisable() {
    // Taken off before the script call, so an error in "OnDisable" cannot leave the behaviour on
    // the lists.
    RemoveTask();
    Call("OnDisable");
}

void LuaBehaviour::OnDestroy() {
    // Removal comes after the call, and happens even when the call raises.
    struct Remove {
        LuaBehaviour& self;
        ~Remove() { self.RemoveTask(); }
    } remove{*this};
    Call("OnDestroy");
}

void LuaBehaviour::OnTriggerEnter(Engine::Collider& other) {
    CallWithTrigger("OnTriggerEnter", other);
}
void LuaBehaviour::OnTriggerStay(Engine::Collider& other) {
    CallWithTrigger("OnTriggerStay", other);
}
void LuaBehaviour::OnTriggerExit(Engine::Collider& other) {
    CallWithTrigger("OnTriggerExit", other);
}
void LuaBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    CallWithCollision("OnCollisionEnter", collision);
}
void LuaBehaviour::OnCollisionStay(const Engine::Collision& collision) {
    CallWithCollision("OnCollisionStay", collision);
}
void LuaBehaviour::OnCollisionExit(const Engine::Collision& collision) {
    CallWithCollision("OnCollisionExit", collision);
}

void LuaBehaviour::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
    if (const ScriptFunction* f = FindLuaBehaviourFunc(luaBehaviourFuncDic, "OnControllerColliderHit"))
        f->Call(std::make_shared<Engine::ControllerColliderHit>(hit));
}

bool LuaBehaviour::ReceiveMessage(std::string_view method, const std::string& argument) {
    // True means the message name is known, not that a script ran: it is returned even when no
    // "OnEventListener" function is bound.
    if (method != "OnEventListener") return false;
    OnEventListener(argument);
    return true;
}

}  // namespace TesselFramework
