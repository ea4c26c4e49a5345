/*
 * Keeps three separate lists of components and calls one IUpdateTarget method on each entry of the
 * list that belongs to the current engine callback. Start creates the lists; until then
 * registering or removing throws, while dispatching does nothing. Each entry pairs the raw target
 * pointer with a reference to its engine object, and that reference tells the dispatch whether the
 * pointer may still be used.
 */
#include "framework/services/UpdateManager.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace TesselFramework {

void UpdateManager::Add(List& list, IUpdateTarget* scriptObj) {
    if (!list) throw Engine::NullObjectError("UpdateManager: registration before the manager's first frame");
    if (!scriptObj) throw Engine::NullObjectError("UpdateManager: the script object is null");
    // The interface alone gives no way to track lifetime, so the target must also be an
    // Engine::Object that the entry can reference.
    auto* object = dynamic_cast<Engine::Object*>(scriptObj);
    if (!object) throw Engine::ArgumentError("UpdateManager: the script object is not an engine object");
    // An entry whose object is gone does not count as listed, so a new component at the same
    // address can still register.
    const bool listed = std::any_of(list->begin(), list->end(),
                                    [&](const Entry& e) { return e.target == scriptObj && e.life; });
    if (!listed) list->push_back({scriptObj, Engine::Ref<Engine::Object>(object)});
}

void UpdateManager::Remove(List& list, IUpdateTarget* scriptObj) {
    if (!list) throw Engine::NullObjectError("UpdateManager: registration before the manager's first frame");
    // The pointer is compared but never dereferenced; a target that is not listed is ignored.
    auto it = std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.target == scriptObj; });
    if (it != list->end()) list->erase(it);
}

void UpdateManager::Dispatch(List& list, void (IUpdateTarget::*call)()) {
    if (!list) return;
    // By index, reading the length at every step: components added by a
    // call run later in this pass, and a removal shifts the later ones down.
    for (size_t i = 0; i < list->size(); ++i) {
        Entry& entry = (*list)[i];
        // The erase steps i back so that the loop's ++i lands on the entry that moved into this
        // slot. At i = 0 the unsigned index wraps to its maximum and the increment brings it back
        // to 0.
        if (!entry.life) {
            // Destroyed without leaving the list; treat as removed.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        (entry.target->*call)();
    }
}

void UpdateManager::AddUpdateTask(IUpdateTarget* scriptObj) {
    Add(updateScriptList, scriptObj);
}
void UpdateManager::AddFixedUpdateTask(IUpdateTarget* scriptObj) {
    Add(fixedUpdateScriptList, scriptObj);
}
void UpdateManager::AddLateUpdateTask(IUpdateTarget* scriptObj) {
    Add(lateUpdateScriptList, scriptObj);
}
void UpdateManager::RemoveUpdateTask(IUpdateTarget* scriptObj) {
    Remove(updateScriptList, scriptObj);
}
void UpdateManager::RemoveFixedUpdateTask(IUpdateTarget* scriptObj) {
    Remove(fixedUpdateScriptList, scriptObj);
}
void UpdateManager::RemoveLateUpdateTask(IUpdateTarget* scriptObj) {
    Remove(lateUpdateScriptList, scriptObj);
}

void UpdateManager::Start() {
    // An empty list differs from an absent one: from here on registration is accepted.
    updateScriptList.emplace();
    fixedUpdateScriptList.emplace();
    lateUpdateScriptList.emplace();
}

void UpdateManager::Update() {
    Dispatch(updateScriptList, &IUpdateTarget::ManagerUpdate);
}
void UpdateManager::FixedUpdate() {
    Dispatch(fixedUpdateScriptList, &IUpdateTarget::ManagerFixedUpdate);
}
void UpdateManager::LateUpdate() {
    Dispatch(lateUpdateScriptList, &IUpdateTarget::ManagerLateUpdate);
}

}  // namespace TesselFramework
