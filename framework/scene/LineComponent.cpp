/*
 * Simulates a rope as a chain of points and feeds it to a line renderer. OnEnable builds the
 * points and fixes the segment count that Start and FixedUpdate rely on, so it has to run before
 * them. Each physics step moves the points and then restores their spacing; Update copies the
 * result to the renderer. No velocity is stored: it is implied by the gap between a point's
 * current and previous position.
 */
#include "framework/scene/LineComponent.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace TesselFramework {

namespace {

// Closer than this two points have no direction to be pulled along.
constexpr float kCoincident = 1e-6f;

// Pulls two neighbours to `length` apart, moving only the free ones.
void Constrain(LineParticle& a, LineParticle& b, float length) {
    const glm::vec3 delta = b.curPos - a.curPos;
    const float distance = glm::length(delta);
    if (distance < kCoincident) return;
    // At distance 0.2 and length 0.15 the factor is 0.25, so the correction is 0.05 long and two
    // free points move 0.025 each. Points that are too close get a negative factor and are pushed
    // apart.
    const glm::vec3 correction = delta * ((distance - length) / distance);
    if (a.isFree && b.isFree) {
        a.curPos += correction * 0.5f;
        b.curPos -= correction * 0.5f;
    } else if (a.isFree) {
        a.curPos += correction;
    } else if (b.isFree) {
        b.curPos -= correction;
    }
}

}  // namespace

void LineParticle::Bind(Engine::Transform* transform) {
    bindTo = transform;
    // A freshly built point given no transform stays free, which gives a rope without an end point
    // its loose end.
    if (!transform) return;
    curPos = oldPos = transform->GetPosition();
    isFree = false;
}

// Only settings are carried over; the points and the renderer are built anew by OnEnable and
// Start. The end point goes through m_copies, which Awake resolves.
std::unique_ptr<Engine::Component> LineComponent::Clone() const {
    auto copy = std::make_unique<LineComponent>();
    copy->m_copies.Add(*this, m_EndPoint, copy->m_EndPoint);
    copy->m_LineMaterial = m_LineMaterial;
    copy->m_LineLength = m_LineLength;
    copy->m_TotalSegment = m_TotalSegment;
    copy->m_LineWidth = m_LineWidth;
    copy->m_VerletIterations = m_VerletIterations;
    copy->m_SolverIterations = m_SolverIterations;
    return copy;
}

void LineComponent::Awake() {
    m_copies.Resolve(*this);
}

void LineComponent::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("m_EndPoint",
                                           [this](Engine::Transform* target) { m_EndPoint = target; });
    m_LineLength = fields.Get("m_LineLength", m_LineLength);
    m_TotalSegment = fields.Get("m_TotalSegment", m_TotalSegment);
    m_LineWidth = fields.Get("m_LineWidth", m_LineWidth);
    m_VerletIterations = fields.Get("m_VerletIterations", m_VerletIterations);
    m_SolverIterations = fields.Get("m_SolverIterations", m_SolverIterations);
    if (auto material = fields.GetAsset<Engine::Material>("m_LineMaterial")) m_LineMaterial = material;
}

void LineComponent::OnEnable() {
    // A rope needs one segment at least.
    segements = std::max(1, m_TotalSegment);
    const glm::vec3 start = GetTransform()->GetPosition();
    glm::vec3 dir(0.0f, -1.0f, 0.0f);
    if (const Engine::Transform* end = m_EndPoint.Get()) {
        const glm::vec3 span = end->GetPosition() - start;
        // An end point at the start itself gives no direction to normalize, so the downward
        // default stays.
        if (glm::length(span) > kCoincident) dir = glm::normalize(span);
    }
    m_LineParticles.assign(static_cast<size_t>(segements) + 1, LineParticle{});
    for (int i = 0; i <= segements; ++i) {
        LineParticle& p = m_LineParticles[static_cast<size_t>(i)];
        // With the defaults, neighbours start 0.01 / 10 = 0.001 apart, and the solver then spreads
        // them towards 1.5 / 10 = 0.15.
        p.curPos = p.oldPos =
            start + dir * (m_LineWidth / static_cast<float>(segements)) * static_cast<float>(i);
    }
    // Binding follows the layout because it overwrites the end positions with those of the
    // transforms.
    m_LineParticles.front().Bind(GetTransform());
    m_LineParticles.back().Bind(m_EndPoint.Get());
}

void LineComponent::Start() {
    Engine::LineRenderer* line = GetSceneObject()->AddComponent<Engine::LineRenderer>();
    line->startWidth = m_LineWidth;
    line->endWidth = m_LineWidth;
    line->SetPositionCount(segements + 1);
    line->SetSharedMaterial(m_LineMaterial);
    line->SetEnabled(true);
    m_Line = line;
}

void LineComponent::FixedUpdate() {
    const float step = static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    Integrate(step, GetEngine().GetSystem<Engine::PhysicsWorld>().gravity);
    const float length = m_LineLength / static_cast<float>(segements);
    // Correcting one pair disturbs the pair before it, so repeated passes bring the whole chain
    // closer to its length.
    for (int pass = 0; pass < m_SolverIterations; ++pass)
        for (size_t j = 0; j + 1 < m_LineParticles.size(); ++j)
            Constrain(m_LineParticles[j], m_LineParticles[j + 1], length);
}

void LineComponent::Integrate(float step, const glm::vec3& gravity) {
    for (LineParticle& p : m_LineParticles) {
        if (!p.isFree) {
            p.oldPos = p.curPos;
            // A bound end whose transform is gone stays where it was.
            if (const Engine::Transform* t = p.bindTo.Get()) p.curPos = t->GetPosition();
            continue;
        }
        // The last step's movement serves as velocity. From rest, gravity of -9.81 and a step of
        // 0.02 move a point down by about 0.0039. The solver shifts curPos alone, so its
        // corrections carry into the next step.
        const glm::vec3 v = p.curPos - p.oldPos;
        p.oldPos = p.curPos;
        p.curPos += v + gravity * step * step;
    }
}

void LineComponent::Update() {
    Engine::LineRenderer* line = m_Line.Get();
    // There is no renderer to feed until Start has added one.
    if (!line) return;
    std::vector<glm::vec3> positions;
    positions.reserve(m_LineParticles.size());
    for (const LineParticle& p : m_LineParticles) positions.push_back(p.curPos);
    line->SetPositions(std::move(positions));
}

}  // namespace TesselFramework
