/*
 * Runs the fixed physics step: it moves the bodies, finds overlapping collider pairs, pushes solid
 * ones apart and tells components about contacts that began, went on or ended. FixedStep drives
 * Integrate, then FindTouches with Separate, then Report, which compares the new touches with
 * those kept in m_contacts from the step before. Unregistering a collider ends its contacts at
 * once, outside that cycle. Callbacks can change colliders, components and contacts while events
 * are being sent, so the reporting code holds Refs and checks them again before use.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeContact.h"

namespace Engine {

namespace {

// Walks up the parents, because a pending destroy on an ancestor takes this object with it.
bool BeingDestroyed(const SceneObject* object) {
    for (; object; object = object->GetParent())
        if (object->IsDestroyPending()) return true;
    return false;
}

// A side of a contact hears about it while its collider is alive and its
// object is active and not on its way out.
bool CanHear(const Ref<Collider>& collider) {
    const Collider* c = collider.Get();
    return c && c->GetSceneObject()->IsActiveInHierarchy() && !BeingDestroyed(c->GetSceneObject());
}

// An attached rigidbody takes precedence over a controller's own velocity; a collider with neither
// counts as standing still.
glm::vec3 VelocityOf(const Collider& collider, const Rigidbody* body) {
    if (body) return body->velocity;
    if (const auto* controller = dynamic_cast<const CharacterController*>(&collider))
        return controller->velocity;
    return glm::vec3(0.0f);
}

bool IsController(const Collider& collider) {
    return dynamic_cast<const CharacterController*>(&collider) != nullptr;
}

void MoveBody(Rigidbody& body, const glm::vec3& delta) {
    Transform* transform = body.GetTransform();
    transform->SetPosition(transform->GetPosition() + delta);
}

template <class T>
void Remove(std::vector<T*>& list, const T* item) {
    // Erasing keeps the remaining items in registration order, which query results and ties depend
    // on. An item that is not listed is ignored.
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider& collider) {
    // Registering twice has no effect, so a collider is not tested or reported twice.
    if (std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end())
        m_colliders.push_back(&collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), &body) == m_bodies.end()) m_bodies.push_back(&body);
}

void PhysicsWorld::Register(Collider2D& collider) {
    if (std::find(m_colliders2D.begin(), m_colliders2D.end(), &collider) == m_colliders2D.end())
        m_colliders2D.push_back(&collider);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    Remove(m_bodies, &body);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    Remove(m_colliders2D, &collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Remove(m_colliders, &collider);
    std::vector<Contact> ended;
    for (auto it = m_contacts.begin(); it != m_contacts.end();) {
        if (it->second.first == &collider || it->second.second == &collider) {
            // Ended contacts are copied out and erased before any callback runs, because a
            // callback may unregister another collider and change m_contacts during this walk.
            ended.push_back(it->second);
            it = m_contacts.erase(it);
        } else {
            ++it;
        }
    }
    // During shutdown the lists are still tidied, but no exit callbacks are sent.
    if (m_engine.IsShutDown()) return;
    // Each side is judged on its own: a collider whose object is inactive or being destroyed hears
    // nothing, while the other side can still get its exit.
    for (const Contact& contact : ended) End(contact, CanHear(contact.first), CanHear(contact.second));
}

void PhysicsWorld::FixedStep() {
    // Moving first means the touches are found at the bodies' new positions.
    Integrate(static_cast<float>(m_engine.GetTime().fixedDeltaTime));
    Report(FindTouches());
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* body : m_bodies) {
        if (body->isKinematic) continue;
        // Velocity is updated before position, so gravity already counts in this step's move. With
        // gravity -10 along y and dt 0.02, a resting body gains -0.2 and moves -0.004.
        if (body->useGravity) body->velocity += gravity * dt;
        MoveBody(*body, body->velocity * dt);
    }
}

std::vector<PhysicsWorld::Touch> PhysicsWorld::FindTouches() {
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        ColliderShape shape;
        Bounds bounds;
    };
    std::vector<Entry> entries;
    entries.reserve(m_colliders.size());
    for (Collider* collider : m_colliders) {
        ColliderShape shape = collider->GetWorldShape();
        // Shapes and bounds are captured once, before any pair is separated. Pushes made later in
        // this pass do not alter them, so each pair's overlap is measured from the same placement.
        entries.push_back({collider, collider->GetAttachedRigidbody(), shape, shape.GetBounds()});
    }
    // Sweep along x: only boxes whose x ranges overlap are tested further.
    std::vector<size_t> order(entries.size());
    // Indices are sorted instead of the entries themselves, which hold whole shapes.
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t l, size_t r) { return entries[l].bounds.min.x < entries[r].bounds.min.x; });

    std::vector<Touch> touches;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry* e1 = &entries[order[oi]];
            const Entry* e2 = &entries[order[oj]];
            // Later entries start at least as far along x, so none of them can reach e1 either. If
            // e1 spans 0 to 2 and the next ones start at 1, 3 and 5, the walk stops at 3. A start
            // at exactly 2 goes on, matching the inclusive Intersects.
            if (e2->bounds.min.x > e1->bounds.max.x) break;
            if (!e1->bounds.Intersects(e2->bounds)) continue;
            // Colliders on one object, or belonging to one rigidbody, form a single whole and do
            // not touch each other.
            if (e1->collider->GetSceneObject() == e2->collider->GetSceneObject()) continue;
            if (e1->body && e1->body == e2->body) continue;
            // A fixed order per pair, whatever the sweep found first.
            if (e1->collider->GetInstanceID() > e2->collider->GetInstanceID()) std::swap(e1, e2);
            const Collider& c1 = *e1->collider;
            const Collider& c2 = *e2->collider;
            Kind kind;
            if (c1.isTrigger || c2.isTrigger) {
                // A trigger pair needs a rigidbody, kinematic or not, or a character controller on
                // at least one side.
                if (!e1->body && !e2->body && !IsController(c1) && !IsController(c2)) continue;
                kind = Kind::Trigger;
            } else {
                // A solid pair needs a non-kinematic body on at least one side; a controller alone
                // does not qualify.
                const bool moving =
                    (e1->body && !e1->body->isKinematic) || (e2->body && !e2->body->isKinematic);
                if (!moving) continue;
                kind = Kind::Collision;
            }
            const std::optional<ShapeContact> contact = ShapeContact::Find(e1->shape, e2->shape);
            if (!contact) continue;
            Touch touch{e1->collider, e2->collider, kind, {}, {}};
            if (kind == Kind::Collision) {
                // Read before Separate changes the velocities, so relativeVelocity describes the
                // approach. Earlier pairs in this pass may already have altered them.
                const glm::vec3 v1 = VelocityOf(c1, e1->body);
                const glm::vec3 v2 = VelocityOf(c2, e2->body);
                touch.forFirst = {e2->collider, e2->body, v2 - v1, {}, glm::vec3(0.0f)};
                touch.forSecond = {e1->collider, e1->body, v1 - v2, {}, glm::vec3(0.0f)};
                for (const glm::vec3& point : contact->points) {
                    // The contact normal points towards the first collider, so the second side's
                    // record gets it reversed. Depth is negated because separation is negative
                    // during overlap.
                    touch.forFirst.contacts.push_back({point, contact->normal, -contact->depth});
                    touch.forSecond.contacts.push_back({point, -contact->normal, -contact->depth});
                }
                // Runs after the records are filled, since it takes the bodies from them and
                // writes the impulse back.
                Separate(touch, *contact);
            }
            touches.push_back(std::move(touch));
        }
    }
    return touches;
}

void PhysicsWorld::Separate(Touch& touch, const ShapeContact& contact) {
    // Each record names the other side's body, so the first collider's body is found in forSecond.
    Rigidbody* b1 = touch.forSecond.rigidbody.Get();
    Rigidbody* b2 = touch.forFirst.rigidbody.Get();
    const float w1 = b1 ? b1->GetInverseMass() : 0.0f;
    const float w2 = b2 ? b2->GetInverseMass() : 0.0f;
    const float total = w1 + w2;
    // Neither side can be moved, and the shares below would divide by zero.
    if (total <= 0.0f) return;
    const glm::vec3 n = contact.normal;
    // The overlap is shared by inverse mass. At depth 0.3 with inverse masses 1 and 0.5, the first
    // body moves 0.2 and the second 0.1 the other way.
    if (b1 && w1 > 0.0f) MoveBody(*b1, n * (contact.depth * w1 / total));
    if (b2 && w2 > 0.0f) MoveBody(*b2, -n * (contact.depth * w2 / total));
    // Inelastic along the normal: the approach speed is taken out, nothing more.
    const glm::vec3 v1 = b1 ? b1->velocity : glm::vec3(0.0f);
    const glm::vec3 v2 = b2 ? b2->velocity : glm::vec3(0.0f);
    const float approach = glm::dot(v1 - v2, n);
    // The normal points towards the first body, so a value of 0 or more means the two are not
    // closing in and the velocities stay as they are.
    if (approach >= 0.0f) return;
    // With approach -3 and inverse masses 1 and 0.5, j = 3 / 1.5 = 2; the first body gains 2 along
    // the normal and the second loses 1, which brings the closing speed to 0.
    const float j = -approach / total;
    if (b1) b1->velocity += n * (j * w1);
    if (b2) b2->velocity -= n * (j * w2);
    touch.forFirst.impulse = n * j;
    touch.forSecond.impulse = -n * j;
}

void PhysicsWorld::Report(const std::vector<Touch>& touches) {
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Key key;
        Contact contact;
        const Touch* touch;
    };
    std::vector<Event> events;
    std::map<Key, Contact> now;
    for (const Touch& touch : touches) {
        const Key key{touch.first->GetInstanceID(), touch.second->GetInstanceID()};
        const Contact contact{touch.first, touch.second, touch.kind};
        const auto before = m_contacts.find(key);
        // When a pair switches between trigger and solid, the old kind gets its exit first, and
        // the new kind then starts with an enter.
        if (before != m_contacts.end() && before->second.kind != touch.kind)
            events.push_back({Phase::Exit, key, before->second, nullptr});
        const bool stay = before != m_contacts.end() && before->second.kind == touch.kind;
        events.push_back({stay ? Phase::Stay : Phase::Enter, key, contact, &touch});
        now.emplace(key, contact);
    }
    for (const auto& [key, contact] : m_contacts)
        if (!now.count(key)) events.push_back({Phase::Exit, key, contact, nullptr});
    // The new contacts are stored before any callback runs, so an Unregister made from a callback
    // edits the current set. Events keep pointers into `touches`, which must outlive the loop
    // below.
    m_contacts = std::move(now);

    // Callbacks may disable or destroy colliders (ending their contacts at
    // once): check every event against the contacts as they are now.
    for (const Event& event : events) {
        if (event.phase == Phase::Exit) {
            End(event.contact, CanHear(event.contact.first), CanHear(event.contact.second));
            continue;
        }
        // Unregister erases a contact as it ends it, so an enter or stay still queued for that
        // contact is dropped.
        if (!m_contacts.count(event.key) || !event.contact.first || !event.contact.second) continue;
        Begin(event.contact, *event.touch, event.phase == Phase::Stay);
    }
}

void PhysicsWorld::Begin(const Contact& contact, const Touch& touch, bool stay) {
    if (contact.kind == Kind::Trigger) {
        // The hook is a pointer to a member function, so one delivery path serves both the enter
        // and the stay callback.
        auto hook = stay ? &Component::OnTriggerStay : &Component::OnTriggerEnter;
        // The other collider is re-checked at every call: a callback may destroy it.
        Deliver(contact.first, [&](Component& c) {
            if (Collider* other = contact.second.Get()) (c.*hook)(*other);
        });
        Deliver(contact.second, [&](Component& c) {
            if (Collider* other = contact.first.Get()) (c.*hook)(*other);
        });
        return;
    }
    auto hook = stay ? &Component::OnCollisionStay : &Component::OnCollisionEnter;
    Deliver(contact.first, [&](Component& c) { (c.*hook)(touch.forFirst); });
    Deliver(contact.second, [&](Component& c) { (c.*hook)(touch.forSecond); });
}

void PhysicsWorld::End(const Contact& contact, bool toFirst, bool toSecond) {
    Collider* first = contact.first.Get();
    Collider* second = contact.second.Get();
    // An exit hands over the other collider, so nothing is sent once either of them is gone.
    if (!first || !second) return;
    if (contact.kind == Kind::Trigger) {
        if (toFirst)
            Deliver(contact.first, [&](Component& c) {
                if (Collider* other = contact.second.Get()) c.OnTriggerExit(*other);
            });
        if (toSecond)
            Deliver(contact.second, [&](Component& c) {
                if (Collider* other = contact.first.Get()) c.OnTriggerExit(*other);
            });
        return;
    }
    // Bodies and velocities are looked up afresh, so an exit reports the motion at the time of
    // sending, not that of the last touch.
    Rigidbody* b1 = first->GetAttachedRigidbody();
    Rigidbody* b2 = second->GetAttachedRigidbody();
    const glm::vec3 v1 = VelocityOf(*first, b1);
    const glm::vec3 v2 = VelocityOf(*second, b2);
    const Collision forFirst{second, b2, v2 - v1, {}, glm::vec3(0.0f)};
    const Collision forSecond{first, b1, v1 - v2, {}, glm::vec3(0.0f)};
    if (toFirst) Deliver(contact.first, [&](Component& c) { c.OnCollisionExit(forFirst); });
    if (toSecond) Deliver(contact.second, [&](Component& c) { c.OnCollisionExit(forSecond); });
}

void PhysicsWorld::Deliver(const Ref<Collider>& collider, const std::function<void(Component&)>& hook) {
    const Collider* c = collider.Get();
    if (!c) return;
    SceneObject* object = c->GetSceneObject();
    const Rigidbody* body = c->GetAttachedRigidbody();
    // The body's object is told as well when it differs from the collider's, and not twice when
    // they are the same. The Ref is taken before the first delivery because a callback there may
    // destroy that object.
    const Ref<SceneObject> bodyObject(body && body->GetSceneObject() != object ? body->GetSceneObject()
                                                                               : nullptr);
    DeliverTo(object, hook);
    if (bodyObject) DeliverTo(bodyObject.Get(), hook);
}

void PhysicsWorld::DeliverTo(SceneObject* object, const std::function<void(Component&)>& hook) {
    if (!object) return;
    const Ref<SceneObject> alive(object);
    // Index walk: a callback may add components to the object.
    for (size_t i = 0; alive && i < object->GetAllComponents().size(); ++i) {
        Component* c = object->GetAllComponents()[i].get();
        // Checked just before each call, so a component that an earlier callback disabled or
        // marked for destruction is skipped.
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        object->GetEngine().Guard(c, "physics callback", [&] { hook(*c); });
    }
}

}  // namespace Engine
