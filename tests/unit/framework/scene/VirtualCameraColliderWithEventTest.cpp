/*
 * Places a virtual camera and box or sphere colliders around a target, steps the engine and checks
 * where the real camera ends up. The collider component corrects the shot of the virtual camera,
 * the brain passes the result to the real camera, and the tests read it through Seen() and the
 * shot quality. Settings arrive by direct assignment, from Lua or from scene data, and the routes
 * differ in when values are clamped. Changes to walls or settings take effect at the next Step(),
 * so each check follows one.
 */
#include "framework/scene/VirtualCameraColliderWithEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetReferences.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Shader.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "unit/engine/EngineFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

using Strategy = VirtualCameraColliderWithEvent::ResolutionStrategy;

// A real camera with a brain, a target at the origin and a virtual camera
// looking at it from (0, 0, -10), carrying the collider (radius 0 unless a
// test wants one, so positions are exact).
class VirtualCameraColliderTest : public EngineFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* eye = engine->CreateSceneObject("Main Camera");
        eye->AddComponent<Engine::Camera>();
        // A cut of zero length lets the real camera take over the corrected pose within the same
        // step, so a position read right afterwards is not partway through a blend.
        eye->AddComponent<Engine::VirtualCameraBrain>()->m_DefaultBlend = {
            Engine::BlendDefinition::Style::Cut, 0};
        camera = eye->GetTransform();
        target = engine->CreateSceneObject("target")->GetTransform();
        Engine::SceneObject* object = engine->CreateSceneObject("vcam");
        object->GetTransform()->SetLocalPosition({0, 0, -10});
        vcam = object->AddComponent<Engine::VirtualCamera>();
        vcam->LookAt = target;
        collider = object->AddComponent<VirtualCameraColliderWithEvent>();
        collider->m_CameraRadius = 0.0f;
        collider->m_Strategy = Strategy::PullCameraForward;
    }
    void TearDown() override {
        // Scripts hold the collider and callbacks registered on it, so their state is disposed of
        // before the engine is torn down.
        state.Dispose();
        EngineFixture::TearDown();
    }
    // The size is the full extent around the centre: a depth of 0.2 at z -5 puts the faces at -4.9
    // and -5.1.
    Engine::BoxCollider* Wall(const glm::vec3& center, const glm::vec3& size,
                              const std::string& tag = "Untagged", int layer = 0) {
        Engine::SceneObject* object = engine->CreateSceneObject("wall");
        object->GetTransform()->SetLocalPosition(center);
        object->SetTag(tag);
        object->SetLayer(layer);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // A thin wall across the line of sight at z.
    Engine::BoxCollider* WallAt(float z) { return Wall({0, 0, z}, {4, 4, 0.2f}); }
    // Moves the virtual camera, which is the uncorrected wish; Seen() reads the real camera after
    // the correction.
    void PlaceCamera(const glm::vec3& position) { vcam->GetTransform()->SetLocalPosition(position); }
    glm::vec3 Seen() const { return camera->GetPosition(); }
    // An independent check that does not ask the collider: it casts from the target exactly as far
    // as the real camera, so a wall beyond the camera does not count. It needs the camera to be
    // away from the target, or the ray would have no direction.
    bool LineOfSightClear() const {
        const glm::vec3 to = Seen() - target->GetPosition();
        return !Engine::Physics::Raycast(*engine, Engine::Ray(target->GetPosition(), to), glm::length(to));
    }
    float ShotQuality() const { return vcam->GetState().shotQuality; }

    Engine::Transform* camera = nullptr;
    Engine::Transform* target = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    VirtualCameraColliderWithEvent* collider = nullptr;
};

TEST_F(VirtualCameraColliderTest, PullsTheCameraJustInFrontOfABlockingWall) {
    WallAt(-5);  // faces at z -4.9 and -5.1
    Step();
    // The near face is at -4.9 and the camera stops 0.001 short of it on the target's side.
    EXPECT_NEAR(Seen().z, -4.899f, 1e-4f);
    EXPECT_NEAR(Seen().x, 0.0f, 1e-6f);
    // Measured from where the test ray starts, the minimum distance from the target.
    EXPECT_NEAR(Engine::Shader::GetGlobalFloat("_GlobalCameraDist"), 4.8f, 1e-4f);
    EXPECT_TRUE(collider->IsCollideObstacles());
    EXPECT_TRUE(collider->CameraWasDisplaced(*vcam));
    EXPECT_FALSE(collider->IsTargetObscured(*vcam));
    // A displaced shot is graded 0.8 and an obscured one 0.2, as the next part shows. Pulling the
    // camera forward clears the view, so just the first grade applies here.
    EXPECT_FLOAT_EQ(ShotQuality(), 0.8f);
    // The virtual camera keeps its own placement; only the shot is corrected.
    EXPECT_FLOAT_EQ(vcam->GetTransform()->GetPosition().z, -10.0f);

    // Not avoiding: the camera stays behind the wall and the shot is graded down.
    collider->m_AvoidObstacles = false;
    Step();
    EXPECT_FLOAT_EQ(Seen().z, -10.0f);
    EXPECT_TRUE(collider->IsTargetObscured(*vcam));
    EXPECT_FALSE(collider->CameraWasDisplaced(*vcam));
    EXPECT_FLOAT_EQ(ShotQuality(), 0.2f);

    // A distance limit tests only that stretch behind the camera.
    collider->m_AvoidObstacles = true;
    // The wall stands midway, 4.9 from either end of the line. A stretch of 4 therefore stops
    // short of it and one of 6 crosses it.
    collider->m_DistanceLimit = 4.0f;
    Step();
    EXPECT_FLOAT_EQ(Seen().z, -10.0f);
    collider->m_DistanceLimit = 6.0f;
    Step();
    EXPECT_NEAR(Seen().z, -4.899f, 1e-4f);
}

TEST_F(VirtualCameraColliderTest, ScriptsHearWhenTheViewIsBlockedAndWhenItClears) {
    // The booleans are stored as text because table.concat refuses them. Registering nil must be
    // harmless and must not disturb the function added before it.
    RunLua(R"(
        events = {}
        local c = Engine.SceneObject.Find("vcam"):GetComponent("VirtualCameraColliderWithEvent")
        c:AddCollideEvent(function(isCollide) events[#events + 1] = tostring(isCollide) end)
        c:AddCollideEvent(nil)
        collider = c
    )");
    // A clear view at the start is not a change, so nothing is reported.
    Step();
    Step();
    EXPECT_EQ(Eval("table.concat(events, ' ')"), "");
    Engine::BoxCollider* wall = WallAt(-5);
    // Events mark changes, not frames: three blocked frames give a single "true".
    Step();
    Step();
    Step();
    EXPECT_EQ(Eval("table.concat(events, ' ')"), "true");
    EXPECT_EQ(Eval("collider.m_IsCollideObstacles"), "true");
    engine->DestroyImmediate(wall->GetSceneObject());
    Step();
    Step();
    EXPECT_EQ(Eval("table.concat(events, ' ')"), "true false");
    WallAt(-5);
    Step();
    EXPECT_EQ(Eval("table.concat(events, ' ')"), "true false true");

    // A check that is skipped reports nothing, even when the wall is still there.
    PlaceCamera({0, 0, -0.05f});
    // At 0.05 from the target the camera is inside the minimum distance of 0.1, so no ray is cast.
    // The last reported state stays in force, and no "false" is sent.
    Step();
    EXPECT_EQ(Eval("table.concat(events, ' ')"), "true false true");

    // The skipped check leaves the shader value at the 4.8 measured before. A camera this close
    // counts as obscured although the wall is far behind it, and it is not moved, so its one debug
    // path has no points.
    ExpectAll({
        {"Engine.Shader.GetGlobalFloat('_GlobalCameraDist') > 4.79", "true"},
        {"collider:IsTargetObscured(Engine.SceneObject.Find('vcam'):GetComponent('VirtualCamera'))", "true"},
        {"collider:CameraWasDisplaced(Engine.SceneObject.Find('vcam'):GetComponent('VirtualCamera'))",
         "false"},
        {"#collider.DebugPaths", "1"},
        {"#collider.DebugPaths[1]", "0"},
        {"TesselFramework.VirtualCameraColliderWithEvent.ResolutionStrategy.PreserveCameraDistance", "2"},
    });
}

TEST_F(VirtualCameraColliderTest, ScriptSettingsAreClampedAndDisconnectStopsCorrecting) {
    RunLua("collider = Engine.SceneObject.Find('vcam'):GetComponent('VirtualCameraColliderWithEvent')");
    // The mask has one bit per layer, so 1 means layer 0 alone.
    ExpectAll({
        {"collider.m_CollideAgainst", "1"},
        {"collider.m_Damping", "0"},
    });
    RunLua(R"(
        collider.m_MinimumDistanceFromTarget = -1
        collider.m_DistanceLimit = -2
        collider.m_CameraRadius = -3
        collider.m_OptimalTargetDistance = -4
        collider.m_IgnoreTag = 'Glass'
        collider.m_Strategy = TesselFramework.VirtualCameraColliderWithEvent.ResolutionStrategy.PreserveCameraHeight
    )");
    // The minimum distance has a floor of 0.01 rather than zero; the other negative values become
    // zero. Script assignments are clamped at once, without a call to OnValidate().
    EXPECT_FLOAT_EQ(collider->m_MinimumDistanceFromTarget, 0.01f);
    // Zero means no limit: with this value the wall below is still found along the full line.
    EXPECT_FLOAT_EQ(collider->m_DistanceLimit, 0.0f);
    EXPECT_FLOAT_EQ(collider->m_CameraRadius, 0.0f);
    EXPECT_FLOAT_EQ(collider->m_OptimalTargetDistance, 0.0f);
    EXPECT_EQ(collider->m_IgnoreTag, "Glass");
    EXPECT_EQ(collider->m_Strategy, Strategy::PreserveCameraHeight);
    // The strategies run from 0 to 2, and a number outside them is an error instead of being
    // clamped.
    EXPECT_NE(ErrorOf("collider.m_Strategy = 3"), "");

    // The script left another strategy selected, and the expected position is that of plain
    // pulling.
    collider->m_Strategy = Strategy::PullCameraForward;
    WallAt(-5);
    Step();
    EXPECT_NEAR(Seen().z, -4.899f, 1e-4f);
    // The component stays on the object but no longer alters the shot, so the wall still stands
    // while the camera returns to its own placement.
    RunLua("collider:Disconnect()");
    Step();
    EXPECT_FLOAT_EQ(Seen().z, -10.0f);
}

TEST_F(VirtualCameraColliderTest, SceneFieldsAreReadClampedAndChecked) {
    const Engine::AssetReferences refs;
    // The component belongs to no scene object here, so reading and cloning have to work without
    // one.
    VirtualCameraColliderWithEvent read;
    read.ReadFields(Engine::ComponentFields(nlohmann::json::parse(R"({
        "m_CollideAgainst": 768, "m_IgnoreTag": "Glass", "m_MinimumDistanceFromTarget": 0,
        "m_AvoidObstacles": false, "m_DistanceLimit": -1, "m_CameraRadius": 0.25, "m_Strategy": 2,
        "m_MaximumEffort": 2, "m_Damping": 0.5, "m_OptimalTargetDistance": 8})"),
                                            refs));
    // Checking the clone instead of the original covers reading and copying together. The mask 768
    // is 256 + 512, layers 8 and 9.
    const auto copy = read.Clone();
    const auto& c = static_cast<const VirtualCameraColliderWithEvent&>(*copy);
    EXPECT_EQ(c.m_CollideAgainst, 768);
    EXPECT_EQ(c.m_IgnoreTag, "Glass");
    EXPECT_FLOAT_EQ(c.m_MinimumDistanceFromTarget, 0.01f);
    EXPECT_FALSE(c.m_AvoidObstacles);
    EXPECT_FLOAT_EQ(c.m_DistanceLimit, 0.0f);
    EXPECT_FLOAT_EQ(c.m_CameraRadius, 0.25f);
    EXPECT_EQ(c.m_Strategy, Strategy::PreserveCameraDistance);
    EXPECT_EQ(c.m_MaximumEffort, 2);
    EXPECT_FLOAT_EQ(c.m_Damping, 0.5f);
    EXPECT_FLOAT_EQ(c.m_OptimalTargetDistance, 8.0f);
    // Out-of-range numbers are clamped when read, but an unknown strategy rejects the data.
    EXPECT_THROW(
        read.ReadFields(Engine::ComponentFields(nlohmann::json::parse(R"({"m_Strategy": 3})"), refs)),
        Engine::FormatError);
}

TEST_F(VirtualCameraColliderTest, IgnoredTagsOtherLayersAndTriggersDoNotBlock) {
    collider->m_IgnoreTag = "Glass";
    // The mask is 1 + 512, layers 0 and 9, so the wall on layer 8 is passed over.
    collider->m_CollideAgainst = (1 << 0) | (1 << 9);
    struct Case {
        const char* tag;
        int layer;
        bool trigger;
        bool blocks;
    };
    const Case cases[] = {
        {"Untagged", 0, false, true}, {"Glass", 0, false, false},   {"Untagged", 8, false, false},
        {"Untagged", 9, false, true}, {"Untagged", 0, true, false},
    };
    for (const Case& c : cases) {
        Engine::BoxCollider* wall = Wall({0, 0, -5}, {4, 4, 0.2f}, c.tag, c.layer);
        wall->isTrigger = c.trigger;
        Step();
        EXPECT_NEAR(Seen().z, c.blocks ? -4.899f : -10.0f, 1e-4f) << c.tag << " layer " << c.layer;
        // The wall must be gone before the next case, or a blocking one would hide the result of a
        // wall that should be ignored.
        engine->DestroyImmediate(wall->GetSceneObject());
    }

    // Behind glass the next wall still counts, at its distance from the ray's start.
    Wall({0, 0, -3}, {4, 4, 0.2f}, "Glass");
    WallAt(-6);
    Step();
    // The ray goes on through the glass to the face at -5.9. The camera stops at -5.899, and the
    // distance is 5.9 less the 0.1 where the ray starts.
    EXPECT_NEAR(Seen().z, -5.899f, 1e-4f);
    EXPECT_NEAR(Engine::Shader::GetGlobalFloat("_GlobalCameraDist"), 5.8f, 1e-4f);
}

TEST_F(VirtualCameraColliderTest, ObstaclesNearTheTargetAreIgnored) {
    // A thin wall 0.45 to 0.55 from the target.
    Wall({0, 0, -0.5f}, {4, 4, 0.1f});
    struct Case {
        float minimum;
        float expectedZ;
    };
    // The ray starts at the minimum distance. From 0.1 it meets the face at 0.45 and the camera
    // stops at 0.449; from 0.6 it starts beyond the wall and finds nothing.
    const Case cases[] = {{0.1f, -0.449f}, {0.6f, -10.0f}, {0.001f, -0.449f}};
    for (const Case& c : cases) {
        collider->m_MinimumDistanceFromTarget = c.minimum;
        // Direct assignment in C++ bypasses the clamping, so the 0.001 of the last case becomes
        // 0.01 only through this call.
        collider->OnValidate();
        Step();
        EXPECT_NEAR(Seen().z, c.expectedZ, 1e-4f) << c.minimum;
    }
    EXPECT_FLOAT_EQ(collider->m_MinimumDistanceFromTarget, 0.01f);
}

TEST_F(VirtualCameraColliderTest, DampingEasesTheCorrectionInAndOut) {
    collider->m_Damping = 1.0f;
    // These clear frames make the camera live and give the damping an uncorrected state to ease
    // from; a camera that has just gone live takes the full correction at once.
    Step();
    Step();
    Engine::BoxCollider* wall = WallAt(-5);
    const float full = 10.0f - 4.899f;
    // After t seconds the share applied is 1 - 0.01^t.
    const auto applied = [&] { return (Seen().z + 10.0f) / full; };
    // The share left over multiplies from frame to frame, so five steps of 0.1 equal one of 0.5:
    // 0.01^0.5 = 0.1 is left and 0.9 applied.
    for (int i = 0; i < 5; ++i) Step(0.1);
    EXPECT_NEAR(applied(), 0.9f, 1e-3f);
    for (int i = 0; i < 5; ++i) Step(0.1);
    EXPECT_NEAR(applied(), 0.99f, 1e-3f);
    // Cleared, it returns over time the same way.
    engine->DestroyImmediate(wall->GetSceneObject());
    for (int i = 0; i < 10; ++i) Step(0.1);
    // One more second leaves a hundredth of the 0.99 that was applied, which is 0.0099.
    EXPECT_NEAR(applied(), 0.0099f, 1e-3f);

    // A camera that goes live again starts from the undamped correction.
    WallAt(-5);
    Engine::SceneObject* other = engine->CreateSceneObject("other");
    // The higher priority takes the real camera away for one step. Destroying its owner makes the
    // first virtual camera live again, and the next step shows the full correction despite a
    // damping of 1.
    other->AddComponent<Engine::VirtualCamera>()->m_Priority = 20;
    Step();
    engine->DestroyImmediate(other);
    Step();
    EXPECT_NEAR(Seen().z, -4.899f, 1e-4f);
}

TEST_F(VirtualCameraColliderTest, PushBackWalksAroundTheObstacle) {
    struct Case {
        Strategy strategy;
        glm::vec3 camera;
        glm::vec3 wallCenter;
        glm::vec3 wallSize;
    };
    // Both lines of sight are blocked at first. The low wall reaches up to y 2.5 and the line
    // crosses it at 0.4 * 4.9 = 1.96; the narrow wall reaches out to x 2 and the line crosses it
    // at 0.3 * 4.9 = 1.47.
    const Case cases[] = {
        // Over a low wall, back up to the starting height.
        {Strategy::PreserveCameraHeight, {0, 4, -10}, {0, 1, -5}, {10, 3, 0.2f}},
        // Around the side of a narrow wall, back out to the starting distance.
        {Strategy::PreserveCameraDistance, {3, 0, -10}, {0, 0, -5}, {4, 4, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.strategy));
        collider->m_Strategy = c.strategy;
        PlaceCamera(c.camera);
        Engine::BoxCollider* wall = Wall(c.wallCenter, c.wallSize);
        Step();
        const glm::vec3 seen = Seen();
        EXPECT_TRUE(LineOfSightClear());
        EXPECT_LT(seen.z, -5.1f);  // past the wall, not just in front of it
        if (c.strategy == Strategy::PreserveCameraHeight) {
            EXPECT_NEAR(seen.y, 4.0f, 1e-3f);
            EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
        } else {
            // The target is at the origin, so the length of a position is its distance from the
            // target.
            EXPECT_NEAR(glm::length(seen), glm::length(c.camera), 1e-3f);
            EXPECT_GT(seen.x, 2.0f);
            EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
        }
        EXPECT_FALSE(collider->IsTargetObscured(*vcam));
        engine->DestroyImmediate(wall->GetSceneObject());
    }

    // With pulling only, the same low wall leaves the camera in front of it.
    collider->m_Strategy = Strategy::PullCameraForward;
    PlaceCamera({0, 4, -10});
    Wall({0, 1, -5}, {10, 3, 0.2f});
    Step();
    EXPECT_NEAR(Seen().z, -4.899f, 1e-4f);
    // Pulling moves along the line of sight, so the height shrinks with the distance: 0.4 * 4.899
    // is about 1.96, well below the original 4.
    EXPECT_LT(Seen().y, 2.0f);
}

TEST_F(VirtualCameraColliderTest, MaximumEffortLimitsTheObstaclesWalkedAround) {
    // Walking out around the first wall runs into a second one further out.
    collider->m_Strategy = Strategy::PreserveCameraDistance;
    const glm::vec3 start{3, 0, -10};
    PlaceCamera(start);
    WallAt(-5);
    Wall({4, 0, -8}, {4, 4, 0.2f});
    // One obstacle may be walked around. The camera passes the first wall's edge at x 2 and is
    // then stopped 0.001 before the second wall's face at -7.9, short of its starting distance of
    // 10.44.
    collider->m_MaximumEffort = 1;
    Step();
    EXPECT_NEAR(Seen().z, -7.899f, 1e-3f);
    EXPECT_NEAR(Seen().x, 3.2256f, 1e-3f);
    EXPECT_LT(glm::length(Seen()), glm::length(start) - 1.0f);
    // With more effort allowed it also rounds the second wall, whose far edge is at x 6, and
    // regains the full distance.
    collider->m_MaximumEffort = 4;
    Step();
    EXPECT_NEAR(glm::length(Seen()), glm::length(start), 1e-3f);
    EXPECT_GT(Seen().x, 6.0f);
    EXPECT_TRUE(LineOfSightClear());
}

TEST_F(VirtualCameraColliderTest, WalksAlongTheEdgeWhereTwoSurfacesMeet) {
    // The view is blocked just above a floor: sliding down the wall would
    // run into the floor at once, so the camera follows the edge sideways.
    collider->m_Strategy = Strategy::PreserveCameraDistance;
    collider->m_MaximumEffort = 1;
    // At the wall's near face the line is at y -2.035 * 0.49 = -0.997, just 0.003 above the floor,
    // so it meets the wall first and the floor right below it.
    PlaceCamera({3, -2.035f, -10});
    Wall({0, 1, -5}, {10, 4, 0.2f});    // faces z -4.9, bottom at y -1
    Wall({0, -1.5f, -5}, {20, 1, 10});  // top at y -1
    Step();
    // The wall ends at x 5, so the camera has followed the edge sideways while staying at floor
    // height.
    EXPECT_GT(Seen().x, 4.9f);
    EXPECT_NEAR(Seen().y, -1.0f, 0.01f);
}

TEST_F(VirtualCameraColliderTest, CameraRadiusKeepsTheCameraOutOfColliders) {
    // A ball beside the camera, 0.05 from it: off the line of sight.
    Engine::SceneObject* ball = engine->CreateSceneObject("ball");
    ball->GetTransform()->SetLocalPosition({0.5f, 0, -10});
    ball->AddComponent<Engine::SphereCollider>()->radius = 0.45f;
    Step();
    EXPECT_FLOAT_EQ(Seen().x, 0.0f);
    collider->m_CameraRadius = 0.1f;
    Step();
    // The ball's surface is at x 0.5 - 0.45 = 0.05. A radius of 0.1 needs 0.05 more room, so the
    // camera moves that far to the other side.
    EXPECT_NEAR(Seen().x, -0.05f, 1e-4f);
    EXPECT_TRUE(collider->CameraWasDisplaced(*vcam));
    // Being pushed out of a collider displaces the camera but is not a blocked view, so the
    // obstacle flag stays off.
    EXPECT_FALSE(collider->IsCollideObstacles());
    // The ignored tag applies to this push as well as to the line of sight.
    collider->m_IgnoreTag = "Soft";
    ball->SetTag("Soft");
    Step();
    EXPECT_FLOAT_EQ(Seen().x, 0.0f);
}

TEST_F(VirtualCameraColliderTest, ShotQualityRewardsTheOptimalDistance) {
    collider->m_OptimalTargetDistance = 10.0f;
    struct Case {
        float distance;
        float quality;
    };
    // The bonus rises from nothing at half the optimal distance to 0.2 at the optimum and falls
    // back to nothing at four times it. At 7.5 it is 0.2 * 2.5 / 5 = 0.1, and at 25 it is 0.2 * 15
    // / 30 = 0.1.
    const Case cases[] = {{3, 1.0f}, {5, 1.0f}, {7.5f, 1.1f}, {10, 1.2f}, {25, 1.1f}, {40, 1.0f}, {60, 1.0f}};
    for (const Case& c : cases) {
        PlaceCamera({0, 0, -c.distance});
        Step();
        EXPECT_NEAR(ShotQuality(), c.quality, 1e-5f) << c.distance;
    }
    // Grades multiply: obscured and displaced at the optimal distance.
    collider->m_AvoidObstacles = false;
    PlaceCamera({0, 0, -10});
    WallAt(-5);
    Step();
    // With avoidance off the camera stays where it is, so the obscured grade of 0.2 is multiplied
    // by the full distance bonus of 1.2, giving 0.24.
    EXPECT_NEAR(ShotQuality(), 0.2f * 1.2f, 1e-5f);
}

}  // namespace
}  // namespace TesselFramework
