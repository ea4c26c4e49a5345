// The Verlet rope between its object and an end point.
#include "framework/scene/LineComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using TesselFramework::LineComponent;

// Sets up a rope from an anchor at the origin to an end point at x = 1. The anchor is inactive
// while the fields are assigned, and activating it builds the particles. The fixed step equals the
// frame time, so Frames(n) advances the simulation by n steps; 1/64 is exact in binary, so no
// rounding error builds up to skip or double a step.
class LineComponentTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine->SetFixedDeltaTime(kRopeStep);
        end = Place("End", {1, 0, 0});
        anchor = Place("Anchor", {0, 0, 0});
        anchor->SetActive(false);  // fields first, then the rope builds itself on enable
        rope = Add<LineComponent>(anchor);
        rope->m_EndPoint = end->GetTransform();
        rope->m_LineMaterial = std::make_shared<Engine::Material>("Rope", "Unlit");
        anchor->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) EngineFixture::Step(kRopeStep);
    }
    static constexpr double kRopeStep = 0.015625;  // 1/64 s: one physics step a frame

    Engine::SceneObject* end = nullptr;
    Engine::SceneObject* anchor = nullptr;
    LineComponent* rope = nullptr;
};

TEST_F(LineComponentTest, StartsBunchedAlongTheWidthWithBothEndsBound) {
    ASSERT_EQ(rope->segements, 10);
    ASSERT_EQ(rope->m_LineParticles.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        const auto& p = rope->m_LineParticles[i];
        // The first ten particles start 0.001 apart, from 0 to 0.009, and the last sits on the end
        // point. The final gap therefore starts at 0.991, far longer than a segment's 0.15, and
        // the solver has to even it out.
        const glm::vec3 expected =
            i == 10 ? glm::vec3(1, 0, 0) : glm::vec3(0.001f * static_cast<float>(i), 0, 0);
        EXPECT_NEAR(glm::distance(p.curPos, expected), 0.0f, 1e-6f) << i;
        // Verlet integration takes the velocity from the difference of the two positions, so equal
        // positions mean a start at rest.
        EXPECT_EQ(p.curPos, p.oldPos);
        EXPECT_EQ(p.isFree, i != 0 && i != 10) << i;
    }
    EXPECT_EQ(rope->m_LineParticles.front().bindTo.Get(), anchor->GetTransform());
    EXPECT_EQ(rope->m_LineParticles.back().bindTo.Get(), end->GetTransform());
}

TEST_F(LineComponentTest, FirstStepFallsByGravityThenTheSolverPulls) {
    // Without solver passes nothing holds the segments together, which leaves gravity alone to
    // move the free particles.
    rope->m_SolverIterations = 0;
    Frames(1);
    // One Verlet step from rest moves by g * dt * dt, without the factor one half: 9.81 / 4096,
    // about 0.0024.
    const float drop = 9.81f * static_cast<float>(kRopeStep * kRopeStep);
    for (size_t i = 1; i < 10; ++i) EXPECT_NEAR(rope->m_LineParticles[i].curPos.y, -drop, 1e-7f) << i;
}

TEST_F(LineComponentTest, StillEndsSettleIntoEvenSegmentsDrawnByTheLine) {
    // Twenty simulated seconds, enough for the swinging to die down.
    Frames(64 * 20);
    // A reference, so it shows the current particles after the later Frames call too; middle is a
    // copy for that reason.
    const auto& particles = rope->m_LineParticles;
    EXPECT_EQ(particles.front().curPos, glm::vec3(0, 0, 0));
    EXPECT_EQ(particles.back().curPos, glm::vec3(1, 0, 0));
    const float segment = 1.5f / 10.0f;
    for (size_t j = 0; j + 1 < particles.size(); ++j)
        EXPECT_NEAR(glm::distance(particles[j].curPos, particles[j + 1].curPos), segment, 0.01f * segment)
            << j;
    // It hangs: a 1.5 rope over a span of 1 sags in the middle.
    EXPECT_LT(particles[5].curPos.y, -0.4f);
    // And it has come to rest.
    const glm::vec3 middle = particles[5].curPos;
    Frames(64);
    EXPECT_NEAR(glm::distance(particles[5].curPos, middle), 0.0f, 0.01f);

    const Engine::LineRenderer* line = rope->m_Line.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startWidth, 0.01f);
    EXPECT_EQ(line->endWidth, 0.01f);
    EXPECT_EQ(line->GetSharedMaterial(), rope->m_LineMaterial);
    ASSERT_EQ(line->GetPositionCount(), 11);
    // Exact equality holds because the line is given the particle positions unchanged.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(line->GetPosition(i), particles[static_cast<size_t>(i)].curPos);
}

TEST_F(LineComponentTest, ABoundEndFollowsItsTransformAndCoincidentPointsStayFinite) {
    Frames(8);
    // Neighbouring particles may now meet, where the direction between them has zero length.
    // Dividing by that length would give NaN, which would spread along the rope.
    end->GetTransform()->SetPosition({0, 0, 0});  // both ends on one spot
    Frames(64);
    for (const auto& p : rope->m_LineParticles) {
        EXPECT_TRUE(std::isfinite(p.curPos.x) && std::isfinite(p.curPos.y) && std::isfinite(p.curPos.z));
    }
    EXPECT_EQ(rope->m_LineParticles.back().curPos, glm::vec3(0, 0, 0));
}

}  // namespace
