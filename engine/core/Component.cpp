/*
 * Forwards component requests to the engine reached through the owning object: enable hooks,
 * routines and delayed calls are carried out there, with the component passed along as the owner
 * where one is needed. Only the enabled flag is changed here.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

// Reads m_owner unchecked, as does GetEngine, so the routine and invoke methods below may only be
// used once the component is attached.
Transform* Component::GetTransform() const { return m_owner->GetTransform(); }
Engine& Component::GetEngine() const { return m_owner->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->IsActiveInHierarchy(); }

// The flag changes even when no hook runs; it is stored before the hook, so OnEnable and OnDisable
// already see the new value.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_owner || !m_owner->IsActiveInHierarchy() || IsDestroyPending()) return;
    if (enabled)
        GetEngine().RunEnable(this);
    else
        GetEngine().RunDisable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().GetRoutines().Stop(handle); }
void Component::StopAllRoutines() { GetEngine().GetRoutines().StopAll(this); }

void Component::Invoke(std::string name, std::function<void()> fn, double delay) {
    GetEngine().GetInvoker().Add(this, std::move(name), std::move(fn), delay, -1.0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, double delay, double rate) {
    // Invoke passes -1.0 in this place, so a negative rate is raised to 0 to stay distinct from
    // it.
    GetEngine().GetInvoker().Add(this, std::move(name), std::move(fn), delay, rate < 0 ? 0.0 : rate);
}

void Component::CancelInvoke(const std::string& name) { GetEngine().GetInvoker().Cancel(this, &name); }
void Component::CancelInvoke() { GetEngine().GetInvoker().Cancel(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return GetEngine().GetInvoker().IsInvoking(this, name); }

}  // namespace Engine
