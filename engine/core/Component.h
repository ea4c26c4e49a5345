#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class SceneObject;
class Engine;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// A behaviour attached to a scene object. The engine calls the hooks below;
// all run on the main thread.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* GetSceneObject() const { return m_owner; }
    Transform* GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Class name used for find-by-name, the component registry and reports.
    virtual const char* ClassName() const { return "Component"; }

    // A copy for a cloned object (see ObjectCloner), unattached and with its
    // settings but none of its run-time state; null when the class cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts of this object's colliders (see PhysicsWorld), and
    // the hits of its character controller while it moves.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // A message sent to this component's object by method name. Returns true
    // when the component has that method.
    virtual bool ReceiveMessage(std::string_view /*method*/, const std::string& /*argument*/) {
        return false;
    }

    // Routines owned by this component: stopped when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls in game time, owned by this component. A name lets
    // them be cancelled or queried by name; rate is the repeat interval.
    void Invoke(std::string name, std::function<void()> fn, double delay);
    void InvokeRepeating(std::string name, std::function<void()> fn, double delay, double rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    // Components that need no frame callbacks (transforms) stay off the
    // per-frame list.
    bool m_frameCallbacks = true;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_started = false;
    bool m_awakened = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    int m_updateSlot = -1;         // index in the engine's behaviour list
};

}  // namespace Engine
