#include "framework/scene/GazeAt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/Orientation.h"
#include "unit/engine/EngineFixture.h"

namespace {

using TesselFramework::GazeAt;
namespace Orientation = TesselFramework::Orientation;

class GazeAtTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* hero = engine->CreateSceneObject("Hero");  // at the origin, facing +z
        animator = hero->AddComponent<Engine::Animator>();
        gaze = hero->AddComponent<GazeAt>();
        target = engine->CreateSceneObject("Friend")->GetTransform();
        gaze->lookAtTarget = target;
    }
    // Places the target and turns it to face `facing`.
    void Put(const glm::vec3& at, const glm::vec3& facing) {
        target->SetPosition(at);
        target->SetLocalRotation(Orientation::LookRotation(facing));
    }

    Engine::Animator* animator = nullptr;
    GazeAt* gaze = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(GazeAtTest, LooksOnlyAtANearTargetThatFacesItWithinTheCone) {
    const float half = std::sqrt(0.5f);
    struct Case {
        glm::vec3 at, facing;
        float f;
    };
    const Case cases[] = {
        {{0, 1.6f, 2}, {0, 0, -1}, 1},              // ahead, facing us
        {{0, 0, 2}, {1, 0, 0}, 1},                  // side-on still counts (not facing away)
        {{0, 0, 3.5f}, {0, 0, -1}, 0},              // beyond 3
        {{0, 0, 2}, {0, 0, 1}, 0},                  // its back to us
        {{2 * half, 0, 2 * half}, {-1, 0, -1}, 1},  // 45 degrees off: on the edge
        {{2, 0, 1}, {-1, 0, 0}, 0},                 // 63 degrees off
        {{0, 2.5f, 0.5f}, {0, -1, -1}, 1},          // high up: only the level heading counts
    };
    for (const Case& c : cases) {
        Put(c.at, c.facing);
        gaze->ikWeight = 0.0f;
        Step(0.125);
        EXPECT_EQ(gaze->targetIkWeight, c.f) << c.at.x << "," << c.at.y << "," << c.at.z;
        // lerp(0, f, 0.125 x 2)
        EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), 0.25f * c.f);
    }
}

TEST_F(GazeAtTest, TheWeightEasesInAndOutAndTheNeckHeightIsClamped) {
    Put({0, 1.6f, 2}, {0, 0, -1});
    float expected = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Step(0.125);
        expected += (1.0f - expected) * 0.25f;
        EXPECT_FLOAT_EQ(gaze->ikWeight, expected);
        EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), expected);
    }
    EXPECT_EQ(animator->GetLookAtPosition(), glm::vec3(0, 1.2f, 2));  // 1.6 clamped to 1.2
    Put({0, -1, 2}, {0, 0, -1});
    Step(0.125);
    EXPECT_EQ(animator->GetLookAtPosition(), glm::vec3(0, 0.2f, 2));  // below: at least 0.2
    // Out of reach it eases out.
    Put({0, 0, 5}, {0, 0, -1});
    const float before = gaze->ikWeight;
    Step(0.125);
    EXPECT_FLOAT_EQ(gaze->ikWeight, before * 0.75f);
    // Switched off, the head is left to the animation.
    gaze->Trigger(false);
    Step(0.125);
    EXPECT_EQ(animator->GetLookAtWeight(), 0.0f);
    EXPECT_FLOAT_EQ(gaze->ikWeight, before * 0.75f);
}

}  // namespace
