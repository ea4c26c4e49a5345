/*
 * Moves an object along a route by distance travelled. Update advances dis, asks the circuit for
 * the point there and writes position and rotation; SetDis overwrites the same counter. A clone
 * takes the speed but starts at distance 0, and Awake re-points its circuit.
 */
#include "framework/scene/FollowTrack.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldPose.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> FollowTrack::Clone() const {
    auto copy = std::make_unique<FollowTrack>();
    copy->m_copies.Add(*this, circuit, copy->circuit);
    copy->speed = speed;
    return copy;
}

void FollowTrack::Awake() {
    m_copies.Resolve(*this);
}

void FollowTrack::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<WaypointCircuit>("circuit", [this](WaypointCircuit* target) { circuit = target; });
    speed = fields.Get("speed", speed);
}

void FollowTrack::Update() {
    const WaypointCircuit* route = circuit.Get();
    // Returns before dis advances, so time without a circuit adds no distance.
    if (!route) return;
    // Frame time keeps the pace independent of frame rate: at speed 2 a 0.05 second frame adds
    // 0.1.
    dis += static_cast<float>(GetEngine().GetTime().deltaTime) * speed;
    const WaypointCircuit::RoutePoint point = route->GetRoutePoint(dis);
    Engine::Transform& own = *GetTransform();
    own.SetPosition(point.position);
    Engine::SetWorldRotation(own, Orientation::LookRotation(point.direction));
}

}  // namespace TesselFramework
