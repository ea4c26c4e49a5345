// Objects posed from outside: the circuit runner, the axis mover and the two-sided card.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "framework/scene/CardCtrl.h"
#include "framework/scene/FollowTrack.h"
#include "framework/scene/Orientation.h"
#include "framework/scene/PlayerMove.h"
#include "framework/scene/WaypointCircuit.h"
#include "unit/engine/EngineFixture.h"

namespace {

using namespace TesselFramework;

class TrackAndCardTest : public EngineFixture {
protected:
    // A 4 x 4 square of waypoints, as children of the circuit.
    WaypointCircuit* Square(bool smooth) {
        // The route object stays at the origin, so world and local waypoint positions agree. The
        // children are created in the order of the corners, which is the order in which the runner
        // is expected to visit them.
        Engine::SceneObject* route = engine->CreateSceneObject("Route");
        const glm::vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
        for (const glm::vec3& c : corners)
            engine->CreateSceneObject("wp", route)->GetTransform()->SetPosition(c);
        auto* circuit = route->AddComponent<WaypointCircuit>();
        circuit->smoothRoute = smooth;
        return circuit;
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 1e-3f)
            << what << ": " << actual.x << "," << actual.y << "," << actual.z;
    }
};

TEST_F(TrackAndCardTest, TheRunnerPassesTheWaypointsInOrderAndLoops) {
    for (bool smooth : {false, true}) {
        WaypointCircuit* circuit = Square(smooth);
        // Four sides of 4 give 16. Smoothing leaves this figure alone, so one table of expected
        // corners serves both kinds of route.
        EXPECT_FLOAT_EQ(circuit->GetLength(), 16.0f);
        Engine::SceneObject* runner = engine->CreateSceneObject("Runner");
        auto* track = runner->AddComponent<FollowTrack>();
        track->circuit = circuit;
        track->speed = 8.0f;  // one unit a frame at 0.125 s
        const glm::vec3 expected[] = {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}, {4, 0, 0}};
        for (const glm::vec3& corner : expected) {
            // Four frames of 8 * 0.125 = 1 unit cover one side, so each check falls exactly on a
            // waypoint. The smoothed route must pass through it too; between waypoints it may
            // differ, which is why the halfway check below is for the straight route.
            for (int i = 0; i < 4; ++i) Step(0.125);
            ExpectNear(runner->GetTransform()->GetPosition(), corner, smooth ? "smooth" : "straight");
        }
        // The travelled distance is not wrapped while running: it reads 20, while the position is
        // that of 20 - 16 = 4.
        EXPECT_FLOAT_EQ(track->dis, 20.0f);
        if (!smooth) {
            // Halfway along the first side, heading +x.
            track->SetDis(-14.0f);  // wraps to 2
            // A frame of zero length applies the new distance without adding any travel to it.
            Step(0.0);
            ExpectNear(runner->GetTransform()->GetPosition(), {2, 0, 0}, "wrapped");
            EXPECT_GT(glm::dot(Orientation::Forward(*runner->GetTransform()), glm::vec3(1, 0, 0)), 0.9999f);
        }
    }
}

TEST_F(TrackAndCardTest, TheAxisMoverRunsAlongTheAxesItFaces) {
    Engine::SceneObject* hero = engine->CreateSceneObject("Hero");
    auto* animator = hero->AddComponent<Engine::Animator>();
    hero->AddComponent<PlayerMove>();
    Step();
    EXPECT_FALSE(animator->GetBool("Run"));
    // Keys count as held until KeyUp, so both still apply during the next step.
    engine->GetInput().KeyDown("right");
    engine->GetInput().KeyDown("up");
    Step(0.125);
    // 8 units a second for 0.125 s, diagonally.
    const float leg = 1.0f / std::sqrt(2.0f);
    // The direction is normalised: the move is 1 unit in total, about 0.707 along each axis,
    // rather than 1 along both.
    ExpectNear(hero->GetTransform()->GetPosition(), {leg, 0, leg}, "diagonal");
    EXPECT_TRUE(animator->GetBool("Run"));
    engine->GetInput().KeyUp("right");
    engine->GetInput().KeyUp("up");
    Step(0.125);
    ExpectNear(hero->GetTransform()->GetPosition(), {leg, 0, leg}, "stopped");
    EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(TrackAndCardTest, TheCardShowsTheSideItFaces) {
    Engine::SceneObject* card = engine->CreateSceneObject("Card");
    Engine::SceneObject* back = engine->CreateSceneObject("Back", card);
    Engine::SceneObject* front = engine->CreateSceneObject("Front", card);
    auto* ctrl = card->AddComponent<CardCtrl>();
    struct Case {
        float zDegrees;
        CardCtrl::Toward side;
    };
    // The side follows the sign of the cosine of the z angle: 269 gives -0.017 and Back, 271 gives
    // +0.017 and Forward. Neighbouring cases alternate, so every case after the first has to flip
    // the card.
    const Case cases[] = {
        {0, CardCtrl::Toward::Forward},   {120, CardCtrl::Toward::Back},    {60, CardCtrl::Toward::Forward},
        {200, CardCtrl::Toward::Back},    {-45, CardCtrl::Toward::Forward}, {269, CardCtrl::Toward::Back},
        {271, CardCtrl::Toward::Forward},
    };
    for (const Case& c : cases) {
        card->GetTransform()->SetLocalRotation(Orientation::FromEuler({0, 0, c.zDegrees}));
        Step();
        EXPECT_EQ(ctrl->curToward, c.side) << c.zDegrees;
        EXPECT_EQ(front->IsActiveSelf(), c.side == CardCtrl::Toward::Forward) << c.zDegrees;
        // The back stays active throughout; hiding or showing the front alone decides what is
        // seen.
        EXPECT_TRUE(back->IsActiveSelf());
    }
    // The test never assigns these references: the control has found its children by itself, and
    // its Forward is the child named "Front".
    EXPECT_EQ(ctrl->Back.Get(), back->GetTransform());
    EXPECT_EQ(ctrl->Forward.Get(), front->GetTransform());
}

}  // namespace
