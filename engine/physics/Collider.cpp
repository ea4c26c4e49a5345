/*
 * Shares registration and placement among the 3D colliders. OnEnable enters the collider in the
 * physics world, and OnDisable or the destructor removes it, with m_world telling whether there is
 * an entry to remove. Derived classes build their shapes from WorldFrame, and use CopyTo and
 * ReadColliderFields for the common trigger flag.
 */
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
    // Destruction without the disable hook (an engine torn down without a
    // shutdown) must not leave a dangling entry.
    if (m_world) m_world->Unregister(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    for (SceneObject* object = GetSceneObject(); object; object = object->GetParent())
        if (auto* body = object->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    m_world = &GetEngine().GetSystem<PhysicsWorld>();
    m_world->Register(*this);
}

void Collider::OnDisable() {
    if (!m_world) return;
    PhysicsWorld* world = m_world;
    // Cleared so that the destructor does not unregister a second time.
    m_world = nullptr;
    world->Unregister(*this);
}

void Collider::CopyTo(Collider& copy) const {
    copy.isTrigger = isTrigger;
}

void Collider::ReadColliderFields(const ComponentFields& fields) {
    // The current value is the default, so a missing field changes nothing.
    isTrigger = fields.Get("isTrigger", isTrigger);
}

glm::vec3 Collider::Frame::Point(const glm::vec3& local) const {
    return glm::vec3(matrix * glm::vec4(local, 1.0f));
}

Collider::Frame Collider::WorldFrame() const {
    Frame frame;
    frame.matrix = GetTransform()->GetLocalToWorldMatrix();
    for (int i = 0; i < 3; ++i) {
        // Each of the first three matrix columns is an object axis in world space: (0, 3, 0)
        // splits into scale 3 and axis (0, 1, 0). Lengths are never negative, so mirroring shows
        // in the axes alone.
        const glm::vec3 column(frame.matrix[i]);
        const float length = glm::length(column);
        frame.scale[i] = length;
        frame.axes[static_cast<size_t>(i)] = length > 0.0f ? column / length : glm::vec3(0.0f);
    }
    // A zero scale collapses an axis; keep the box's frame usable.
    if (frame.axes[0] == glm::vec3(0.0f)) frame.axes[0] = glm::vec3(1, 0, 0);
    if (frame.axes[1] == glm::vec3(0.0f)) frame.axes[1] = glm::vec3(0, 1, 0);
    if (frame.axes[2] == glm::vec3(0.0f)) frame.axes[2] = glm::vec3(0, 0, 1);
    return frame;
}

}  // namespace Engine
