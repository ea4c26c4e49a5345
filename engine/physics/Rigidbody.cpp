/*
 * Carries a body's mass, flags and velocity, and keeps its entry in the physics world in step with
 * the component's enabled state. Enabling registers it; disabling or destruction removes it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Unregister(*this);
}

std::unique_ptr<Component> Rigidbody::Clone() const {
    auto copy = std::make_unique<Rigidbody>();
    copy->mass = mass;
    copy->isKinematic = isKinematic;
    copy->useGravity = useGravity;
    copy->velocity = velocity;
    return copy;
}

void Rigidbody::ReadFields(const ComponentFields& fields) {
    mass = fields.Get("mass", mass);
    isKinematic = fields.Get("isKinematic", isKinematic);
    useGravity = fields.Get("useGravity", useGravity);
    velocity = fields.GetVector3("velocity", velocity);
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    velocity += impulse * GetInverseMass();
}

// The zero lets AddImpulse skip a kinematic check. With mass 4, an impulse of 8 along x adds 2 to
// velocity.x.
float Rigidbody::GetInverseMass() const {
    return isKinematic || mass <= 0.0f ? 0.0f : 1.0f / mass;
}

void Rigidbody::OnEnable() {
    m_world = &GetEngine().GetSystem<PhysicsWorld>();
    m_world->Register(*this);
}

// m_world is cleared before the call, so the destructor then finds null and does not unregister
// twice.
void Rigidbody::OnDisable() {
    if (!m_world) return;
    PhysicsWorld* world = m_world;
    m_world = nullptr;
    world->Unregister(*this);
}

}  // namespace Engine
