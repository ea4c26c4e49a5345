#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// One point of a rope. A bound point follows its transform; a free one
// moves by Verlet integration.
struct LineParticle {
    glm::vec3 curPos{0.0f};
    glm::vec3 oldPos{0.0f};
    bool isFree = true;
    Engine::Ref<Engine::Transform> bindTo;

    void Bind(Engine::Transform* transform);
};

// A rope of `m_TotalSegment` segments hanging from this object to
// `m_EndPoint`, `m_LineLength` long, drawn by a line renderer `m_LineWidth`
// wide that it adds when it starts. Each physics step the free points fall
// under the physics world's gravity and `m_SolverIterations` passes pull
// neighbours back to their segment length. It starts bunched at this
// object and drops into shape. Without an end point the far end hangs free.
// Template fields: "m_LineLength", "m_TotalSegment", "m_LineWidth",
// "m_VerletIterations", "m_SolverIterations", and the material reference
// "m_LineMaterial", and the end point "m_EndPoint".
class LineComponent : public Engine::Component {
public:
    const char* ClassName() const override { return "LineComponent"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    Engine::Ref<Engine::Transform> m_EndPoint;
    std::shared_ptr<Engine::Material> m_LineMaterial;
    float m_LineLength = 1.5f;
    int m_TotalSegment = 10;
    int segements = 0;
    float m_LineWidth = 0.01f;
    int m_VerletIterations = 1;  // kept for the authored content: one integration per step
    int m_SolverIterations = 6;
    Engine::Ref<Engine::LineRenderer> m_Line;
    std::vector<LineParticle> m_LineParticles;

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Integrate(float step, const glm::vec3& gravity);
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
