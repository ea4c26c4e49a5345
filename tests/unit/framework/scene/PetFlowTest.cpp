// The follower maths and the pet that trails the player with it.
#include "framework/scene/PetFlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "framework/scene/Orientation.h"
#include "framework/scene/SmoothFollowerObj.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using TesselFramework::PetFlow;
using TesselFramework::SmoothFollowerObj;

TEST(SmoothFollowerObjTest, StepsFollowTheFormulaAndSettleOnAStillTarget) {
    SmoothFollowerObj follower(0.5f, 0.0f);
    follower.Update(glm::vec3(0.0f), 0.0f, true);
    // f = 0.1 / 0.5: v = 0.2 * (1 - 0), p = 0.02; then v = 0.16 + 0.2 * 0.98.
    EXPECT_FLOAT_EQ(follower.Update({1, 0, 0}, 0.1f).x, 0.02f);
    EXPECT_FLOAT_EQ(follower.Update({1, 0, 0}, 0.1f).x, 0.02f + 0.1f * 0.356f);
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) highest = std::max(highest, follower.Update({1, 0, 0}, 0.1f).x);
    EXPECT_NEAR(follower.position.x, 1.0f, 1e-4f);
    // The lag is damped: it passes the target by a few hundredths at most.
    EXPECT_LT(highest, 1.05f);
    // A paused frame records the target without moving or blowing up.
    const glm::vec3 before = follower.position;
    EXPECT_EQ(follower.Update({5, 0, 0}, 0.0f), before);
    EXPECT_TRUE(std::isfinite(follower.Update({5, 0, 0}, 0.1f).x));
}

TEST(SmoothFollowerObjTest, PredictionLeadsAMovingTarget) {
    SmoothFollowerObj lead(0.5f, 0.5f), plain(0.5f, 0.0f);
    for (SmoothFollowerObj* f : {&lead, &plain}) f->Update(glm::vec3(0.0f), 0.0f, true);
    for (int i = 1; i <= 100; ++i)
        for (SmoothFollowerObj* f : {&lead, &plain}) f->Update({0.1f * i, 0, 0}, 0.1f);  // 1 unit/s
    // In the steady state the plain follower trails by a second's travel
    // less a step, and the lead takes half a second of it off.
    EXPECT_NEAR(10.0f - plain.position.x, 0.9f, 1e-3f);
    EXPECT_NEAR(plain.position.x - lead.position.x, -0.5f, 1e-3f);
}

class PetFlowTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        player = Place("Player", {0, 0, 10});
        Engine::SceneObject* object = Place("Pet", {0, 0, 0});
        animator = Add<Engine::Animator>(object);
        pet = Add<PetFlow>(object);
        pet->player = player->GetTransform();
        pet->maxDeep = -50.0f;
        pet->positionVector = {0, 0, 2};
        pet->lookVector = {0, 0, 1};
        pet->idleSDuration = 0.5f;
    }
    Engine::SceneObject* Ground(const char* tag, float top, bool trigger = false) {
        Engine::SceneObject* box = Place(tag, {0, top - 0.5f, 5});
        box->SetTag(tag);
        auto* collider = Add<Engine::BoxCollider>(box);
        collider->size = {20, 1, 20};
        collider->isTrigger = trigger;
        return box;
    }
    glm::vec3 PetPosition() const { return pet->GetTransform()->GetPosition(); }
    // The pet faces the player to within a hair.
    void ExpectFacingPlayer() const {
        const glm::vec3 toPlayer = glm::normalize(player->GetTransform()->GetPosition() - PetPosition());
        EXPECT_GT(glm::dot(TesselFramework::Orientation::Forward(*pet->GetTransform()), toPlayer), 0.9999f);
    }

    Engine::SceneObject* player = nullptr;
    Engine::Animator* animator = nullptr;
    PetFlow* pet = nullptr;
};

TEST_F(PetFlowTest, CatchesUpToWithinMaxDisSettlesAndIdlesOnSchedule) {
    Ground("Terrian_Holder", 0.25f);
    Ground("Stone", 3.0f, true);  // triggers are no ground
    Ground("Untagged", 2.0f);     // nor untagged colliders
    Step();
    // Far away: the first follower step aims 2 units short of the player,
    // led by the target's jump: v = (8 + 8 / 0.125 * 0.5) * 0.25, p = v * 0.125.
    EXPECT_NEAR(PetPosition().z, 10.0f * 0.125f, 1e-4f);
    EXPECT_FLOAT_EQ(PetPosition().y, 0.25f);  // standing on the tagged ground
    EXPECT_TRUE(animator->GetBool("Walk"));
    ExpectFacingPlayer();
    int frames = 1;
    while (glm::distance(PetPosition(), player->GetTransform()->GetPosition()) > pet->maxDis &&
           frames < 100) {
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 100);
    EXPECT_LE(glm::distance(PetPosition(), player->GetTransform()->GetPosition()), 5.0f);

    // Near the player it stays put, faces them and fires "IdleS" every half second.
    const glm::vec3 settled = PetPosition();
    std::vector<int> idleFrames;
    for (int i = 1; i <= 12; ++i) {
        Step();
        EXPECT_FALSE(animator->GetBool("Walk"));
        if (animator->GetBool("IdleS")) idleFrames.push_back(i);
        animator->ResetTrigger("IdleS");
    }
    EXPECT_EQ(PetPosition(), settled);
    ExpectFacingPlayer();
    EXPECT_EQ(idleFrames, (std::vector<int>{4, 8, 12}));  // 0.5 s at 0.125 s a frame
}

TEST_F(PetFlowTest, FollowsAWalkingPlayerAndWalksAgain) {
    Ground("Stone", 0.0f);
    for (int i = 0; i < 40; ++i) Step();
    const glm::vec3 before = PetPosition();
    // The player walks off along +x at 4 units a second for 5 seconds.
    for (int i = 1; i <= 40; ++i) {
        player->GetTransform()->SetPosition({0.5f * i, 0, 10});
        Step();
    }
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_GT(PetPosition().x, before.x + 10.0f);
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_LE(glm::distance(PetPosition(), player->GetTransform()->GetPosition()), 5.0f);
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_FLOAT_EQ(PetPosition().y, 0.0f);
}

TEST_F(PetFlowTest, ABelowMaxDeepPlayerIsOnlyWatched) {
    player->GetTransform()->SetPosition({0, -60, 10});
    animator->SetBool("Walk", true);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(PetPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("IdleS"));
    ExpectFacingPlayer();
}

TEST_F(PetFlowTest, WithoutQualifyingGroundThePetKeepsTheFollowersHeight) {
    Ground("Untagged", 0.5f);
    pet->positionVector = {0, 1.5f, 2};  // trail 1.5 above the player's level
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_GT(PetPosition().y, 0.1f);
    EXPECT_LT(PetPosition().y, 1.5f);
}

}  // namespace
