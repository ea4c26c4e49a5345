/*
 * Checks how a camera's field of view is adapted to the screen's aspect ratio, measured against a
 * 1136 by 640 reference. Adding the scale component fits the camera at once, so the resolution and
 * the camera must be in place first. Fitted computes the expected angles independently, while
 * GetFOV has to keep returning the authored angle, not the fitted one.
 */
#include "framework/scene/CameraScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "unit/engine/EngineFixture.h"

namespace {

// Scales the tangent of the half angle, not the angle itself. For 60 degrees at 2160x1080 the
// factor is 1136 * 1080 / (2160 * 640) = 0.8875, so 0.577 becomes 0.512 and the result is about
// 54.3 degrees.
double Fitted(double fovDeg, double width, double height) {
    const double rad = std::numbers::pi / 180.0;
    return 2.0 * std::atan(std::tan(fovDeg * rad / 2.0) * 1136.0 * height / (width * 640.0)) / rad;
}

class CameraScaleTest : public EngineFixture {};

TEST_F(CameraScaleTest, FitsTheReferenceWidthExceptOnTallScreensWhenNotForced) {
    struct Case {
        int width, height;
        bool force;
        double expected;
    };
    const Case cases[] = {
        {1920, 1080, true, Fitted(60, 1920, 1080)},   // 16:9
        {1920, 1080, false, Fitted(60, 1920, 1080)},  // outside the tall band the flag does not matter
        {2160, 1080, true, Fitted(60, 2160, 1080)},   // 2:1, forced
        {2160, 1080, false, 60.0},                    // 2:1, left as authored
        {1024, 768, true, Fitted(60, 1024, 768)},     // 4:3
    };
    for (const Case& c : cases) {
        engine->GetScreen().SetResolution(c.width, c.height, true);
        Engine::SceneObject* object = engine->CreateSceneObject("cam");
        object->AddComponent<Engine::Camera>()->fieldOfView = 60.0f;
        auto* scale = object->AddComponent<TesselFramework::CameraScale>();
        if (!c.force) {
            // The field is set as a scene would before the fit runs again.
            scale->forceWidthSuit = false;
            // Adding the component already ran one fit with the flag at its default of true, so on
            // 2:1 the camera has left 60 by now and must be put back.
            object->GetComponent<Engine::Camera>()->fieldOfView = 60.0f;
            scale->FixedView();
        }
        EXPECT_NEAR(object->GetComponent<Engine::Camera>()->fieldOfView, c.expected, 1e-3)
            << c.width << "x" << c.height << " force=" << c.force;
        // 1920/1080 = 1.78 is under the limit and fits either way; 2160/1080 = 2.0 is over it and
        // fits only when forced.
        EXPECT_EQ(scale->isWidthSuit, c.force || c.width * 1.0 / c.height <= 1.89);
        EXPECT_FLOAT_EQ(scale->GetFOV(), 60.0f);
        EXPECT_FLOAT_EQ(scale->standardRate, 640.0f / 1136.0f);
        engine->DestroyImmediate(object);
    }
}

TEST_F(CameraScaleTest, SetFovRefitsFromTheNewAuthoredValue) {
    engine->GetScreen().SetResolution(1920, 1080, true);
    Engine::SceneObject* object = engine->CreateSceneObject("cam");
    auto* camera = object->AddComponent<Engine::Camera>();
    auto* scale = object->AddComponent<TesselFramework::CameraScale>();
    scale->SetFOV(40.0f);
    EXPECT_FLOAT_EQ(scale->GetFOV(), 40.0f);
    EXPECT_NEAR(camera->fieldOfView, Fitted(40, 1920, 1080), 1e-3);
}

}  // namespace
