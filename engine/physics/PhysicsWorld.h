#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace Engine {

class Engine;
class Component;
class Collider;
class Collider2D;
class Rigidbody;
class SceneObject;
struct ShapeContact;

// The engine's physics: the enabled colliders and bodies, moved and
// brought into contact once per fixed step, after the step's FixedUpdate
// callbacks. Per step: bodies fall and move by their velocity, overlapping
// colliders are found, moving bodies are pushed apart, then the contact
// callbacks run.
//
// Which pairs report (the other pairs overlap silently):
// - triggers: either collider is a trigger and at least one of the two has a
//   rigidbody or is a character controller;
// - collisions: neither is a trigger and at least one has a non-kinematic
//   rigidbody.
// Enter on the first step of an overlap, Stay on every later one, Exit on
// the first step without it. A collider that is disabled or destroyed ends
// its contacts at once: the other side gets Exit, and so does its own
// object while it stays active. Callbacks go to every enabled component of
// the collider's object and of its rigidbody's object; colliders of one
// object or of one rigidbody never touch each other.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine) : m_engine(engine) {}
    ~PhysicsWorld() override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    void FixedStep() override;

    // Enabled colliders and bodies, in the order they were enabled.
    const std::vector<Collider*>& GetColliders() const { return m_colliders; }
    const std::vector<Collider2D*>& GetColliders2D() const { return m_colliders2D; }

    // Called by the components as they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

    // Calls `hook` on every enabled component of `object`, each guarded: what
    // one throws is reported as an uncaught exception and the rest still run.
    static void DeliverTo(SceneObject* object, const std::function<void(Component&)>& hook);

private:
    enum class Kind { Trigger, Collision };
    using Key = std::pair<int64_t, int64_t>;
    struct Contact {
        Ref<Collider> first;
        Ref<Collider> second;
        Kind kind = Kind::Trigger;
    };
    struct Touch {
        Collider* first;
        Collider* second;
        Kind kind;
        Collision forFirst;
        Collision forSecond;
    };

    void Integrate(float dt);
    std::vector<Touch> FindTouches();
    void Separate(Touch& touch, const ShapeContact& contact);
    void Report(const std::vector<Touch>& touches);
    void Begin(const Contact& contact, const Touch& touch, bool stay);
    void End(const Contact& contact, bool toFirst, bool toSecond);
    void Deliver(const Ref<Collider>& collider, const std::function<void(Component&)>& hook);

    Engine& m_engine;
    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Collider2D*> m_colliders2D;
    std::map<Key, Contact> m_contacts;
};

}  // namespace Engine
