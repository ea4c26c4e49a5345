#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// A closed route through `waypoints` (the object's children, in order, when
// none are given): after the last point it runs back to the first. With
// `smoothRoute` the route is a Catmull-Rom curve through the points, else
// straight segments; distances are measured along the straight segments.
// Template fields: "smoothRoute", "waypoints" (a list of objects).
class WaypointCircuit : public Engine::Component {
public:
    struct RoutePoint {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // normalised; +z on a route of no length
    };

    WaypointCircuit() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "WaypointCircuit"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    // The point `distance` along the route, wrapping around it (negative
    // distances count back from the start).
    RoutePoint GetRoutePoint(float distance) const;
    glm::vec3 GetRoutePosition(float distance) const;
    // Once round the route.
    float GetLength() const;

    std::vector<Engine::Ref<Engine::Transform>> waypoints;
    bool smoothRoute = true;

private:
    std::vector<glm::vec3> Points() const;
    glm::vec3 PositionOn(const std::vector<glm::vec3>& points, float length, float distance) const;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
