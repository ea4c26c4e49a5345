// Scripts drive the head-look and the rope through their bindings.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/GazeAt.h"
#include "framework/scene/LineComponent.h"
#include "unit/engine/physics/PhysicsFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

class MotionBindingsTest : public PhysicsFixture, protected ScriptProbe {
protected:
    void TearDown() override {
        // The script state goes first, so what scripts still hold, such as the globals G and R, is
        // let go before the base fixture tears down.
        state.Dispose();
        PhysicsFixture::TearDown();
    }
};

TEST_F(MotionBindingsTest, ScriptsAimTheGazeAndShapeTheRope) {
    Engine::SceneObject* hero = Place("Hero", {0, 0, 0});
    auto* animator = Add<Engine::Animator>(hero);
    auto* gaze = Add<GazeAt>(hero);
    Engine::SceneObject* friendObject = Place("Friend", {0, 1, 2});
    // Turned round to face the hero.
    friendObject->GetTransform()->SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    Engine::SceneObject* anchor = Place("Anchor", {0, 0, 0});
    auto* rope = Add<LineComponent>(anchor);
    RunLua(
        "function setUp(gaze, friend, rope) G, R = gaze, rope "
        "gaze.lookAtTarget = friend.transform gaze.ikLerpSpeed = 8 end");
    // The function keeps the gaze and the rope in the globals G and R, which the later script
    // lines read; the friend is needed only for its transform.
    state.GetFunction("setUp").Call(gaze, friendObject, rope);
    Step();  // 0.125 x 8: the weight is at 1 at once
    // Ten segments need eleven particles, one at each end and nine between, and the line has a
    // point for each. The particle at index 1 is pinned while its neighbour is free to move.
    ExpectAll({{"G.targetIkWeight", "1"},
               {"G.ikWeight", "1"},
               {"G.animator == nil", "false"},
               {"G.degree .. ' ' .. G.max_distance_gaze", "45 3"},
               {"R.segements", "10"},
               {"#R.m_LineParticles", "11"},
               {"R.m_LineParticles[1].isFree", "false"},
               {"R.m_LineParticles[2].isFree", "true"},
               {"R.m_Line.positionCount", "11"},
               {"R.m_Line.startWidth == R.m_LineWidth", "true"}});
    EXPECT_EQ(animator->GetLookAtWeight(), 1.0f);
    RunLua("G:Trigger(false)");
    // One frame is again enough for the whole change, 0.125 x 8 = 1, so the weight drops from 1 to
    // 0.
    Step();
    EXPECT_EQ(animator->GetLookAtWeight(), 0.0f);
    // The line takes points from scripts too, within its range.
    RunLua("R.m_Line:SetPosition(0, Engine.Vector3.New(1, 2, 3))");
    EXPECT_EQ(Eval("R.m_Line:GetPosition(0).y"), "2");
    // With eleven points the valid indexes run from 0 to 10, so 11 is the first one outside and
    // must raise a script error.
    EXPECT_NE(ErrorOf("R.m_Line:GetPosition(11)"), "");
}

}  // namespace
}  // namespace TesselFramework
