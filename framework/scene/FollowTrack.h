#pragma once
#include "engine/core/Component.h"
#include "framework/scene/CopiedReferences.h"
#include "framework/scene/WaypointCircuit.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Runs the object round `circuit` at `speed` units per second, facing along
// the route. Template fields: "speed", "circuit".
class FollowTrack : public Engine::Component {
public:
    const char* ClassName() const override { return "FollowTrack"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    // Puts the object `value` units along the route (from the next frame).
    void SetDis(float value) { dis = value; }

    Engine::Ref<WaypointCircuit> circuit;
    float dis = 0.0f;
    float speed = 1.0f;

protected:
    void Update() override;

private:
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
