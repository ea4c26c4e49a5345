/*
 * Checks the queries a game makes about its world: layer names and masks, 3D and 2D raycasts, and
 * the nearest point on a navigation mesh. Each test places its own objects and asks at once,
 * without stepping, so a query must see new positions, rotations, scales and enabled states
 * immediately. Expected values follow from the default shapes, whose surfaces lie half a unit from
 * their centres along the tested rays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SphereCollider.h"
#include "unit/engine/physics/PhysicsFixture.h"

namespace {

using Engine::LayerMask;
using Engine::Ray;

class PhysicsQueriesTest : public PhysicsFixture {
protected:
    // Layer names are static and outlast the engine, so a name such as "Enemy" would otherwise
    // leak into later tests.
    void TearDown() override {
        LayerMask::ResetLayerNames();
        PhysicsFixture::TearDown();
    }
    // Name of the object a ray hits, "" for none.
    std::string HitName(const Ray& ray, float distance = Engine::Physics::kInfinity,
                        int mask = LayerMask::kDefaultRaycastLayers) {
        // The default mask covers the usual raycast layers; tests pass their own to reach the
        // ignored one.
        const auto hit = Engine::Physics::Raycast(*engine, ray, distance, mask);
        return hit ? hit->collider->GetSceneObject()->GetName() : "";
    }
};

TEST_F(PhysicsQueriesTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // Nobody has named this layer yet; the same lookup gives 8 once SetLayerName has run.
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    // Layer 3 below has an empty name, but an empty string must not find it.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Reading a name out of range gives "", while setting one at 32 throws.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    LayerMask::SetLayerName(8, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    // The unknown "Nope" adds no bit, so the mask is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy", "Nope"}), (1 << 0) | (1 << 8));
    EXPECT_THROW(LayerMask::SetLayerName(32, "X"), Engine::ArgumentError);
    LayerMask::SetLayerName(31, "Top");
    // Layer 31 is the sign bit of the int, so its mask is negative yet valid.
    EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(0x80000000u));
}

TEST_F(PhysicsQueriesTest, RaycastFindsTheNearestColliderWithinDistanceAndMask) {
    // Along +z: a sphere at 5 (layer 0), a box at 10 (layer 8), a capsule at
    // 15 on "Ignore Raycast".
    Add<Engine::SphereCollider>(Place("Sphere", glm::vec3(0, 0, 5)));
    Engine::SceneObject* box = Place("Box", glm::vec3(0, 0, 10));
    Add<Engine::BoxCollider>(box);
    box->SetLayer(8);
    Engine::SceneObject* capsule = Place("Capsule", glm::vec3(0, 0, 15));
    Add<Engine::CapsuleCollider>(capsule);
    capsule->SetLayer(LayerMask::kIgnoreRaycastLayer);
    const Ray forward(glm::vec3(0), glm::vec3(0, 0, 1));
    struct Case {
        float distance;
        int mask;
        const char* expected;
    };
    // The distances straddle the near surfaces: the sphere's at 4.5 and the box's at 9.5, so 9.0
    // with only layer 8 finds nothing. Masking a nearer object out lets the ray reach the one
    // behind it, and mask 0 hits nothing at all.
    const Case cases[] = {
        {Engine::Physics::kInfinity, LayerMask::kDefaultRaycastLayers, "Sphere"},
        {4.4f, LayerMask::kDefaultRaycastLayers, ""},  // the sphere's surface is at 4.5
        {4.6f, LayerMask::kDefaultRaycastLayers, "Sphere"},
        {100.0f, 1 << 8, "Box"},
        {9.0f, 1 << 8, ""},
        {100.0f, ~(1 << 0) & LayerMask::kDefaultRaycastLayers, "Box"},
        {100.0f, 1 << LayerMask::kIgnoreRaycastLayer, "Capsule"},
        {100.0f, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(forward, c.distance, c.mask), c.expected) << c.distance << " mask " << c.mask;

    const auto hit = Engine::Physics::Raycast(*engine, forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // Backwards, and from inside the sphere (which is then not hit).
    EXPECT_EQ(HitName(Ray(glm::vec3(0, 0, 20), glm::vec3(0, 0, -1)), 100.0f, -1), "Capsule");
    // Starting at the sphere's centre, the ray skips it and goes on to the box.
    EXPECT_EQ(HitName(Ray(glm::vec3(0, 0, 5), glm::vec3(0, 0, 1))), "Box");
    // A zero direction hits nothing in 3D, whereas the 2D raycast treats it as a point probe.
    EXPECT_EQ(HitName(Ray(glm::vec3(0, 0, 0), glm::vec3(0))), "");
}

TEST_F(PhysicsQueriesTest, CollidersFollowTheirObjectsRotationAndScale) {
    Engine::SceneObject* box = Place("Box", glm::vec3(0, 0, 10));
    Add<Engine::BoxCollider>(box)->size = glm::vec3(2, 2, 2);
    box->GetTransform()->SetLocalScale(glm::vec3(1, 1, 3));  // 6 deep along its own z
    const Ray forward(glm::vec3(0), glm::vec3(0, 0, 1));
    // A size of 2 scaled by 3 is 6 deep, so the near face is at 10 - 3 = 7.
    EXPECT_NEAR(Engine::Physics::Raycast(*engine, forward)->distance, 7.0f, 1e-4f);
    // Turned a quarter about y, its long side now lies along x.
    box->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Along z the box is now 2 deep, which puts the face at 10 - 1 = 9.
    EXPECT_NEAR(Engine::Physics::Raycast(*engine, forward)->distance, 9.0f, 1e-4f);
    // x 2.5 is inside the turned half-length of 3 but outside the unturned half-width of 1, so
    // this hit proves the rotation is used.
    EXPECT_EQ(HitName(Ray(glm::vec3(2.5f, 0, 0), glm::vec3(0, 0, 1))), "Box");
    // A disabled collider is not hit.
    box->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(forward), "");
}

TEST_F(PhysicsQueriesTest, Raycast2DWithAZeroDirectionProbesThePoint) {
    Add<Engine::BoxCollider2D>(Place("Panel", glm::vec3(0, 0, 0)))->size = glm::vec2(4, 2);
    Add<Engine::CircleCollider2D>(Place("Coin", glm::vec3(10, 0, 0)));
    Engine::SceneObject* hidden = Place("Hidden", glm::vec3(-10, 0, 0));
    Add<Engine::CircleCollider2D>(hidden);
    hidden->SetLayer(LayerMask::kIgnoreRaycastLayer);
    // The 2D raycast returns a hit object even on a miss; an empty collider is what marks it.
    auto name = [&](glm::vec2 origin, glm::vec2 direction, float distance = Engine::Physics2D::kInfinity) {
        const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(*engine, origin, direction, distance);
        return hit.collider ? hit.collider->GetSceneObject()->GetName() : std::string();
    };
    // The panel reaches 2 to each side and 1 up and down, so this point is just inside and the
    // next just outside.
    EXPECT_EQ(name({1.9f, 0.9f}, {0, 0}), "Panel");
    EXPECT_EQ(name({2.1f, 0.0f}, {0, 0}), "");
    // 0.3 in both axes is about 0.42 from the coin's centre, inside its radius of 0.5.
    EXPECT_EQ(name({10.3f, 0.3f}, {0, 0}), "Coin");
    EXPECT_EQ(name({-10, 0}, {0, 0}), "");  // its layer is left out by default
    EXPECT_EQ(name({5, 0}, {1, 0}), "Coin");
    // The coin's edge is 4.5 away, beyond the limit of 4.
    EXPECT_EQ(name({5, 0}, {1, 0}, 4.0f), "");
    // The direction need not have unit length.
    EXPECT_EQ(name({5, 0}, {-2, 0}), "Panel");

    const Engine::RaycastHit2D probe = Engine::Physics2D::Raycast(*engine, {1, 0}, {0, 0});
    // A probe reports its own origin as the hit point, at no distance.
    EXPECT_EQ(probe.distance, 0.0f);
    EXPECT_EQ(probe.point, glm::vec2(1, 0));
    const Engine::RaycastHit2D ray = Engine::Physics2D::Raycast(*engine, {5, 0}, {1, 0}, 10.0f);
    EXPECT_NEAR(ray.distance, 4.5f, 1e-4f);
    // The fraction is the distance over the length asked for: 4.5 / 10.
    EXPECT_NEAR(ray.fraction, 0.45f, 1e-4f);
    EXPECT_NEAR(ray.normal.x, -1.0f, 1e-4f);
    const Engine::RaycastHit2D none = Engine::Physics2D::Raycast(*engine, {0, 50}, {0, 0});
    EXPECT_FALSE(none.collider);
    // The other fields of a miss stay at zero, so a caller must check the collider before using
    // the point.
    EXPECT_EQ(none.point, glm::vec2(0));
}

TEST_F(PhysicsQueriesTest, SamplePositionFindsTheNearestPointOfTheWantedAreas) {
    // A 10 x 10 floor at height 0 (area 0) and a raised pad (area 3) at x 20.
    auto* floor = Add<Engine::NavMeshSurface>(Place("Floor", glm::vec3(0)));
    // Both floor triangles wind so that their cross product points down: (10,0,0) x (10,0,10) is
    // (0,-100,0). The normal checked below must be turned up.
    floor->AddTriangle({0, 0, 0}, {10, 0, 0}, {10, 0, 10});
    floor->AddTriangle({0, 0, 0}, {10, 0, 10}, {0, 0, 10});
    Engine::SceneObject* padObject = Place("Pad", glm::vec3(20, 1, 0));
    // The corners are local to the object, so the first one lies at (20, 1, 0) in the world.
    Add<Engine::NavMeshSurface>(padObject)->AddTriangle({0, 0, 0}, {2, 0, 0}, {0, 0, 2}, 3);

    auto sample = [&](glm::vec3 p, float distance, int mask) {
        return Engine::NavMesh::SamplePosition(*engine, p, distance, mask);
    };
    const auto above = sample({5, 2, 5}, 3.0f, Engine::NavMesh::AllAreas);
    ASSERT_TRUE(above);
    EXPECT_NEAR(glm::distance(above->position, glm::vec3(5, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(above->distance, 2.0f, 1e-4f);
    EXPECT_NEAR(above->normal.y, 1.0f, 1e-4f);  // up, whatever the winding
    // The result carries the area as a bit, not as an index: area 0 gives 1 << 0.
    EXPECT_EQ(above->mask, 1);
    // The floor is 2 below the point, further than the 1.5 allowed.
    EXPECT_FALSE(sample({5, 2, 5}, 1.5f, Engine::NavMesh::AllAreas));
    // Off the edge: the nearest point is on the border.
    const auto edge = sample({12, 0, 5}, 5.0f, 1 << 0);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(glm::distance(edge->position, glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    // Area masks choose the triangles; the pad follows its object.
    const auto pad = sample({15, 1, 0}, 10.0f, 1 << 3);
    ASSERT_TRUE(pad);
    EXPECT_NEAR(glm::distance(pad->position, glm::vec3(20, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(pad->mask, 1 << 3);
    // The pad is 5 away and the floor about 5.1, both in reach, but neither belongs to area 1.
    EXPECT_FALSE(sample({15, 1, 0}, 10.0f, 1 << 1));
    // A disabled surface leaves the mesh.
    floor->SetEnabled(false);
    // The pad is still enabled but much further off than 3, so nothing is found once the floor is
    // gone.
    EXPECT_FALSE(sample({5, 2, 5}, 3.0f, Engine::NavMesh::AllAreas));
    // An area must fit a bit of the 32-bit mask, so 31 is the highest.
    EXPECT_THROW(floor->AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 32), Engine::ArgumentError);
}

}  // namespace
