/*
 * Moves a character capsule through a small scene of floor, wall and trigger zone, and checks
 * where it ends, which sides it touched and what it reported. Move is tested alone, without
 * running frames, so its log holds only the hits from the move itself. SimpleMove is tested
 * together with physics steps, which it needs for falling over time and for trigger callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using Engine::CharacterController;
using Engine::CollisionFlags;

class CharacterControllerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // One unit thick and centred at -0.5, so its top is at height 0.
        Engine::SceneObject* floor = Place("Floor", glm::vec3(0, -0.5f, 0));
        Add<Engine::BoxCollider>(floor)->size = glm::vec3(40, 1, 40);
        Engine::SceneObject* wall = Place("Wall", glm::vec3(5, 1, 0));
        Add<Engine::BoxCollider>(wall)->size = glm::vec3(1, 4, 10);
        Engine::SceneObject* zone = Place("Zone", glm::vec3(-5, 1, 0));
        Add<Engine::BoxCollider>(zone)->isTrigger = true;
        player = Place("Player", glm::vec3(0, 1.0f, 0));  // capsule from 0 to 2, on the floor
        controller = Add<CharacterController>(player);
        ears = Record(player);
    }
    float X() const { return player->GetTransform()->GetPosition().x; }

    Engine::SceneObject* player = nullptr;
    CharacterController* controller = nullptr;
    ContactRecorder* ears = nullptr;
};

TEST_F(CharacterControllerTest, MoveStopsAtAWallAndReportsEachColliderOnce) {
    // The slight downward part presses the capsule on the floor; without it there would be no
    // Below flag and no floor hit.
    const CollisionFlags flags = controller->Move(glm::vec3(10, -0.01f, 0));
    // The wall's face is at x 4.5 and the capsule's radius 0.5.
    EXPECT_NEAR(X(), 4.0f, 0.02f);
    // An exact comparison, so an extra flag such as Above would fail too.
    EXPECT_EQ(static_cast<int>(flags),
              static_cast<int>(CollisionFlags::Sides) | static_cast<int>(CollisionFlags::Below));
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_EQ(Take(), (std::vector<std::string>{"Player:ControllerHit:Floor", "Player:ControllerHit:Wall"}));
    // The wall was reported last, so back() is its hit.
    const Engine::ControllerColliderHit& wall = ears->hits.back();
    EXPECT_NEAR(wall.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wall.point.x, 4.5f, 0.02f);
    EXPECT_NEAR(wall.moveDirection.x, 1.0f, 1e-3f);
    // The capsule's centre travels from x 0 to 4 before the wall stops it.
    EXPECT_GT(wall.moveLength, 3.9f);
    EXPECT_TRUE(wall.controller == controller);
    // Moving away touches nothing but the floor it presses on.
    controller->Move(glm::vec3(-1, -0.01f, 0));
    EXPECT_EQ(Take(), std::vector<std::string>{"Player:ControllerHit:Floor"});
    // Triggers do not stop it, and a move in the air leaves it ungrounded.
    controller->Move(glm::vec3(-9, 0.5f, 0));
    // From 4 the moves of -1 and -9 lead to -6, straight through the zone at x -5.
    EXPECT_NEAR(X(), -6.0f, 1e-3f);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(CharacterControllerTest, SimpleMoveFallsToTheFloorAndEntersTriggers) {
    player->GetTransform()->SetPosition(glm::vec3(-5, 4, 0));
    // Twenty steps of 0.125 s give 2.5 s for the fall from 4 to 1, where the capsule's centre
    // rests.
    for (int i = 0; i < 20; ++i) {
        // A y of 100 would carry the player upwards if it were used.
        controller->SimpleMove(glm::vec3(0, 100, 0));  // its y is ignored
        Step();
    }
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(player->GetTransform()->GetPosition().y, 1.0f, 0.05f);
    const std::vector<std::string> heard = Take();
    // Searched for instead of compared as a whole, since the log also gathers the other callbacks
    // of the fall.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Player:TriggerEnter:Zone"), heard.end());
}

}  // namespace
