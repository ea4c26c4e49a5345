/*
 * Checks physics queries that take more than a plain ray: skipping triggers, testing one collider
 * alone, collecting what a sphere overlaps, and finding the push that frees a shape from a
 * collider. The tests share one still scene and never step it, so the distances follow directly
 * from the positions and default sizes. Along z the trigger sphere covers 4.5 to 5.5 and the box
 * 9.5 to 10.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Ray;

// A trigger sphere at z 5, a box at z 10 on layer 8 and a capsule at x 3.
class PhysicsOverlapTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        trigger = Add<Engine::SphereCollider>(Place("Trigger", {0, 0, 5}));
        trigger->isTrigger = true;
        Engine::SceneObject* boxObject = Place("Box", {0, 0, 10});
        // A layer other than 0 lets a mask separate the box from the trigger, which stays on the
        // default layer.
        boxObject->SetLayer(8);
        box = Add<Engine::BoxCollider>(boxObject);
        Add<Engine::CapsuleCollider>(Place("Capsule", {3, 0, 0}));
    }
    // Joins the names in the order the query returned them, so the expected strings pin that order
    // as well as the members. An empty result gives "".
    static std::string Names(const std::vector<Engine::Collider*>& colliders) {
        std::string out;
        for (const Engine::Collider* c : colliders)
            out += (out.empty() ? "" : " ") + c->GetSceneObject()->GetName();
        return out;
    }

    Engine::SphereCollider* trigger = nullptr;
    Engine::BoxCollider* box = nullptr;
};

TEST_F(PhysicsOverlapTest, RaycastsCanSkipTriggersOrTestOneCollider) {
    const Ray forward(glm::vec3(0), glm::vec3(0, 0, 1));
    // Without further arguments a trigger is hit like any other collider.
    EXPECT_EQ(Physics::Raycast(*engine, forward)->collider->GetSceneObject()->GetName(), "Trigger");
    // The mask -1 has every bit set, so only the trigger setting can remove the nearer sphere.
    const auto solid = Physics::Raycast(*engine, forward, 100.0f, -1, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider.Get(), box);
    EXPECT_NEAR(solid->distance, 9.5f, 1e-5f);

    // One collider alone: others in front and layers do not matter; a ray
    // that starts inside or falls short does not hit it.
    const auto alone = Physics::Raycast(*box, forward, 100.0f);
    ASSERT_TRUE(alone);
    EXPECT_NEAR(alone->distance, 9.5f, 1e-5f);
    EXPECT_NEAR(alone->normal.z, -1.0f, 1e-6f);
    EXPECT_NEAR(alone->point.z, 9.5f, 1e-5f);
    // The box's face is at 9.5, just beyond this ray's length.
    EXPECT_FALSE(Physics::Raycast(*box, forward, 9.4f));
    EXPECT_FALSE(Physics::Raycast(*box, Ray({0, 0, 10}, {0, 0, 1}), 100.0f));
}

TEST_F(PhysicsOverlapTest, OverlapSphereFollowsMaskTriggersAndReach) {
    // From z 7.5 a radius of 2 reaches exactly 5.5 and 9.5, the facing surfaces of both shapes,
    // while 1.9 stops at 5.6 and 9.4 and finds neither. Mask 1 selects layer 0 and so drops the
    // box on layer 8. A radius of 0 still tests the point itself, but a negative one finds
    // nothing.
    struct Case {
        glm::vec3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0, 7.5f}, 2.0f, -1, QueryTriggerInteraction::Collide, "Trigger Box"},  // touching counts
        {{0, 0, 7.5f}, 1.9f, -1, QueryTriggerInteraction::Collide, ""},
        {{0, 0, 7.5f}, 2.0f, -1, QueryTriggerInteraction::Ignore, "Box"},
        {{0, 0, 7.5f}, 2.0f, 1, QueryTriggerInteraction::Collide, "Trigger"},
        {{0, 0, 10}, 0.0f, -1, QueryTriggerInteraction::Collide, "Box"},  // a point inside
        {{1.5f, 0, 0}, 1.1f, -1, QueryTriggerInteraction::Collide, "Capsule"},
        {{1.5f, 0, 0}, -1.0f, -1, QueryTriggerInteraction::Collide, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere(*engine, c.center, c.radius, c.mask, c.triggers)), c.expected)
            << c.center.x << "," << c.center.z << " r=" << c.radius;
}

TEST_F(PhysicsOverlapTest, PenetrationPushesAShapeOutOfACollider) {
    // A sphere of radius 0.3 whose centre is 0.1 inside the box's -z face.
    const auto inside = Physics::ComputePenetration(Engine::ColliderShape::Sphere({0, 0, 9.6f}, 0.3f), *box);
    // The result is read through only after this check, since shapes that do not overlap give
    // none.
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->direction.z, -1.0f, 1e-5f);
    // The sphere's far side is at 9.9 and must get back to the face at 9.5. That is its depth of
    // 0.1 plus its radius of 0.3.
    EXPECT_NEAR(inside->distance, 0.4f, 1e-5f);
    // Here the centre is outside: 9.3 + 0.3 reaches 9.6, 0.1 past the face. The direction is still
    // -z, so it does not flip between the two situations.
    const auto grazing = Physics::ComputePenetration(Engine::ColliderShape::Sphere({0, 0, 9.3f}, 0.3f), *box);
    ASSERT_TRUE(grazing);
    EXPECT_NEAR(grazing->distance, 0.1f, 1e-5f);
    EXPECT_NEAR(grazing->direction.z, -1.0f, 1e-5f);
    // The sphere ends at 9.3, leaving a gap of 0.2.
    EXPECT_FALSE(Physics::ComputePenetration(Engine::ColliderShape::Sphere({0, 0, 9.0f}, 0.3f), *box));
}

}  // namespace
