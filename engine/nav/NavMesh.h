#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"

namespace Engine {

class Engine;
class NavMeshSurface;

// The nearest point of the navigation mesh found by a sample: its position,
// the triangle's normal (facing up), the distance from the sampled position and the
// triangle's area mask (one bit, 1 << area).
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

// An engine's navigation mesh: the triangles of every enabled
// NavMeshSurface, in world space, each with an area (0..31).
class NavMesh : public EngineSystem {
public:
    static constexpr int AllAreas = -1;

    explicit NavMesh(Engine&) {}

    // The nearest point of a triangle whose area is in `areaMask`, within
    // `maxDistance` of `position`; none when there is no such point.
    static std::optional<NavMeshHit> SamplePosition(Engine& engine, const glm::vec3& position,
                                                    float maxDistance, int areaMask);

    void Register(NavMeshSurface& surface);
    void Unregister(NavMeshSurface& surface);

private:
    std::vector<NavMeshSurface*> m_surfaces;
};

}  // namespace Engine
