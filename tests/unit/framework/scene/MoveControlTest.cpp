// The third-person controller driven by the joystick, pointer drags and the space key.
#include "framework/scene/MoveControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldPose.h"
#include "engine/touch/Joystick.h"
#include "framework/scene/Orientation.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using TesselFramework::MoveControl;
namespace Orientation = TesselFramework::Orientation;

class MoveControlTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Add<Engine::BoxCollider>(Place("Floor", {0, -0.5f, 0}))->size = {100, 1, 100};
        mainCamera = Place("MainCamera", {0, 5, -5});
        body = Place("Hero", {0, 1, 0});
        controller = Add<Engine::CharacterController>(body);
        animator = Add<Engine::Animator>(body);
        focus = engine->CreateSceneObject("focus", body)->GetTransform();
        look = engine->CreateSceneObject("lookat", body)->GetTransform();
        move = Add<MoveControl>(body);
        move->speed = 2.0f;
        Engine::SceneObject* pad = Place("Pad", {0, 0, 0});
        stick = Add<Engine::Joystick>(pad);
        stick->center = {100, 100};
        stick->radius = 100;
        move->Connect(*stick);
        Step();  // starts, and lands the body on the floor
    }
    glm::vec3 Position() const { return body->GetTransform()->GetPosition(); }
    glm::vec3 FocusEuler() const { return Orientation::ToEuler(focus->GetLocalRotation()); }
    void Drag(glm::vec2 by) {
        pointer += by;
        engine->GetInput().PointerMove(pointer);
        Step();
    }

    Engine::SceneObject* mainCamera = nullptr;
    Engine::SceneObject* body = nullptr;
    Engine::CharacterController* controller = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Transform* focus = nullptr;
    Engine::Transform* look = nullptr;
    MoveControl* move = nullptr;
    Engine::Joystick* stick = nullptr;
    glm::vec2 pointer{500, 300};
};

TEST_F(MoveControlTest, StartTakesTheRigAndHidesTheSceneCamera) {
    EXPECT_FALSE(mainCamera->IsActiveSelf());
    EXPECT_EQ(move->cc.Get(), controller);
    EXPECT_EQ(move->focus_transform.Get(), focus);
    EXPECT_EQ(move->look_transform.Get(), look);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_EQ(animator->GetFloat("RunValue"), 0.0f);
    EXPECT_FALSE(animator->GetBool("OnAir"));
}

TEST_F(MoveControlTest, TheJoystickWalksTheBodyWhileTheRigKeepsItsWorldRotation) {
    const glm::vec3 start = Position();
    // Pressed at the centre and pushed fully right before the frame: no drag.
    engine->GetInput().PointerDown({100, 100});
    engine->GetInput().PointerMove({200, 100});
    for (int i = 0; i < 8; ++i) Step();
    // speed 2 x 0.125 s per frame along +x, with the rig facing +z; in the
    // first frame the body moved before the stick reported.
    EXPECT_NEAR(Position().x - start.x, 7 * 2.0f * 0.125f, 1e-3f);
    EXPECT_NEAR(Position().z, start.z, 1e-4f);
    EXPECT_NEAR(Position().y, start.y, 0.05f);
    EXPECT_GT(glm::dot(Orientation::Forward(*body->GetTransform()), glm::vec3(1, 0, 0)), 0.9999f);
    for (Engine::Transform* child : {focus, look})
        EXPECT_GT(std::abs(glm::dot(Engine::GetWorldRotation(*child), glm::quat(1, 0, 0, 0))), 0.9999f);
    EXPECT_EQ(animator->GetFloat("RunValue"), 1.0f);
    engine->GetInput().PointerUp({200, 100});
    Step();
    const glm::vec3 stopped = Position();
    Step();
    EXPECT_NEAR(glm::distance(Position(), stopped), 0.0f, 1e-3f);
    EXPECT_EQ(animator->GetFloat("RunValue"), 0.0f);
}

TEST_F(MoveControlTest, DragsTurnTheRigWithinThePitchLimitsAndSteerTheWalk) {
    engine->GetInput().PointerDown(pointer);
    Step();
    struct Case {
        glm::vec2 by;
        float yaw, pitch;  // degrees after the drag
    };
    // Yaw: dx * 0.125 * 3; pitch: -dy * 0.125 * 2 until it passes 1.3 (down) or -20 (up).
    const Case cases[] = {
        {{40, 0}, 15, 0},    {{0, -8}, 15, 2},    // looking down from 0 is allowed once...
        {{0, -8}, 15, 2},                         // ...but not past 1.3
        {{0, 40}, 15, -8},                        // up
        {{0, 40}, 15, -18},  {{0, 40}, 15, -28},  // -18 was not yet at the limit
        {{0, 40}, 15, -28},                       // now it is
        {{0, -16}, 15, -24},
    };
    for (const Case& c : cases) {
        Drag(c.by);
        EXPECT_NEAR(FocusEuler().y, c.yaw, 1e-3f) << c.by.x << "," << c.by.y;
        EXPECT_NEAR(FocusEuler().x, c.pitch, 1e-3f) << c.by.x << "," << c.by.y;
        EXPECT_NEAR(FocusEuler().z, 0.0f, 1e-3f);
    }
    engine->GetInput().PointerUp(pointer);
    Step();
    // Walking "forward" now follows the rig's yaw of 15 degrees.
    const glm::vec3 start = Position();
    move->OnMove({0, 1});
    for (int i = 0; i < 4; ++i) Step();
    const glm::vec3 walked = Position() - start;
    const float yaw = glm::radians(15.0f);
    EXPECT_NEAR(walked.x, 4 * 0.25f * std::sin(yaw), 1e-3f);
    EXPECT_NEAR(walked.z, 4 * 0.25f * std::cos(yaw), 1e-3f);
}

TEST_F(MoveControlTest, SpaceJumpsOnlyFromTheGround) {
    const float floor = Position().y;
    engine->GetInput().KeyDown("space");
    Step();
    engine->GetInput().KeyUp("space");
    float highest = floor;
    int airborne = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, Position().y);
        airborne += animator->GetBool("OnAir");
        if (i == 2) move->Jump();  // in the air: ignored
    }
    // 7.35 up, less 17.64 x 0.125 each frame before it moves: three frames
    // rising 0.125 x (5.145 + 2.94 + 0.735), five in the air.
    EXPECT_NEAR(highest - floor, 0.125f * (5.145f + 2.94f + 0.735f), 0.01f);
    EXPECT_EQ(airborne, 5);
    EXPECT_NEAR(Position().y, floor, 0.05f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_FALSE(animator->GetBool("OnAir"));
}

}  // namespace
