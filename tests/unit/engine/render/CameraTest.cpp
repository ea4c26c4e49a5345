/*
 * Checks a camera's conversions between world, screen and viewport points, and its cull distances
 * per layer. MakeCamera places a new camera on a 640 x 480 screen, and ExpectNear compares the
 * resulting vectors. The conversions are tested against a few known points first, then by going to
 * world space and back for several poses in both projections.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

class CameraTest : public EngineFixture {
protected:
    // The resolution fixes the numbers used below: the centre at 320,240 and the divisors 640 and
    // 480. The object has no parent, so its local pose is its world pose. Cameras from earlier
    // calls stay in the scene.
    Camera* MakeCamera(bool orthographic, glm::vec3 position, glm::quat rotation) {
        engine->GetScreen().SetResolution(640, 480, false);
        SceneObject* object = engine->CreateSceneObject("camera");
        object->GetTransform()->SetLocalPosition(position);
        object->GetTransform()->SetLocalRotation(rotation);
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = orthographic;
        return camera;
    }
};

// The tolerance is absolute and applies to x, y and z separately; `what` names the failing check.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-2f) << what;
}

TEST_F(CameraTest, KnownPointsAndRoundTrips) {
    // Looking along +Z from z = -10: the origin is the screen centre, 10 in front.
    Camera* straight = MakeCamera(false, {0, 0, -10}, glm::quat(1, 0, 0, 0));
    // The z of a screen point is the distance in front of the camera in world units, 0 - (-10) =
    // 10, not a normalised depth.
    ExpectNear(straight->WorldToScreenPoint({0, 0, 0}), {320, 240, 10}, "centre");
    // +X is to the right and +Y up on the screen.
    EXPECT_GT(straight->WorldToScreenPoint({1, 0, 0}).x, 320);
    EXPECT_GT(straight->WorldToScreenPoint({0, 1, 0}).y, 240);

    const struct {
        bool orthographic;
        glm::vec3 position;
        glm::quat rotation;
    } cameras[] = {
        {false, {0, 0, -10}, glm::quat(1, 0, 0, 0)},
        {false, {3, 2, 1}, glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(0.3f, 1, 0.2f)))},
        {true, {0, 0, -10}, glm::quat(1, 0, 0, 0)},
        {true, {-4, 1, 6}, glm::angleAxis(glm::radians(-120.0f), glm::vec3(0, 1, 0))},
    };
    // x and y are pixels and z is the distance from the camera. The points include a corner, the
    // centre and a fractional pixel, near and far.
    const glm::vec3 screens[] = {{0, 0, 5}, {320, 240, 1}, {639, 100, 50}, {12.5f, 479, 0.5f}};
    for (const auto& c : cameras) {
        Camera* camera = MakeCamera(c.orthographic, c.position, c.rotation);
        for (const glm::vec3& screen : screens) {
            const glm::vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, "round trip");
            // The ray through the screen point passes through that world point.
            const Ray ray = camera->ScreenPointToRay(screen);
            const glm::vec3 toWorld = world - ray.origin;
            // The cross product of two vectors is zero when they are parallel, so this holds if
            // the world point lies on the ray's line, whatever its distance from the origin.
            ExpectNear(glm::cross(toWorld, ray.direction), {0, 0, 0}, "ray");
            // Viewport coordinates run from 0 to 1, so 320 becomes 320 / 640 = 0.5, while z stays
            // a distance.
            ExpectNear(camera->ViewportToWorldPoint({screen.x / 640, screen.y / 480, screen.z}), world,
                       "viewport");
        }
    }
}

TEST_F(CameraTest, LayerCullDistancesAreEmptyUntilSetWithThirtyTwoEntries) {
    Camera* camera = MakeCamera(false, {}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(camera->GetLayerCullDistances().empty());
    EXPECT_EQ(camera->CullDistanceOf(3), camera->farClipPlane);
    // One entry short of the 32 layers: the list is refused with an exception, not padded.
    EXPECT_THROW(camera->SetLayerCullDistances(std::vector<float>(31, 1.0f)), ArgumentError);
    // A zero entry means the layer has no distance of its own: layer 4 falls back to the far clip
    // plane, while layer 3 gets 25.
    std::vector<float> distances(32, 0.0f);
    distances[3] = 25.0f;
    camera->SetLayerCullDistances(distances);
    EXPECT_EQ(camera->CullDistanceOf(3), 25.0f);
    EXPECT_EQ(camera->CullDistanceOf(4), camera->farClipPlane);
}

}  // namespace
}  // namespace Engine
