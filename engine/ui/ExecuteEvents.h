#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// Delivery of one event to the handlers of an object. Each handler runs
// guarded: what it throws is reported by the engine as an uncaught
// exception of that component, and delivery goes on with the others.
namespace ExecuteEvents {

template <class Handler>
bool HasHandler(const SceneObject* object) {
    if (!object || !object->IsActiveInHierarchy()) return false;
    for (const auto& c : object->GetAllComponents())
        if (dynamic_cast<Handler*>(c.get()) && c->IsEnabled() && !c->IsDestroyPending()) return true;
    return false;
}

// Calls `call(handler)` on every enabled component of `object` that is a
// Handler; true when there was one. Handlers added during the call wait
// for the next event; removed ones are skipped.
template <class Handler, class Call>
bool Execute(SceneObject* object, const char* name, Call&& call) {
    if (!HasHandler<Handler>(object)) return false;
    std::vector<std::pair<Ref<Component>, Handler*>> targets;
    for (const auto& c : object->GetAllComponents())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsEnabled() && !c->IsDestroyPending())
            targets.emplace_back(c.get(), h);
    for (auto& [component, handler] : targets) {
        Component* live = component.Get();
        if (!live || !live->IsActiveAndEnabled()) continue;
        live->GetEngine().Guard(live, name, [&] { call(*handler); });
    }
    return true;
}

// The object itself or its nearest ancestor with a Handler; null when none.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->GetParent())
        if (HasHandler<Handler>(o)) return o;
    return nullptr;
}

// Executes on the nearest object, from `object` up, that handles the event;
// returns that object, or null.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* object, const char* name, Call&& call) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, name, std::forward<Call>(call));
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
