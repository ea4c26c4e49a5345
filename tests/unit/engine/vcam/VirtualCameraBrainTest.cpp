/*
 * Drives a VirtualCameraBrain frame by frame and checks what it writes to the real Camera on the
 * same object. The fixture builds that main camera. The tests then add virtual cameras with a
 * position, field of view and priority, call Step to advance the engine, and read back the
 * camera's position and lens. Blend results depend on the exact number and length of steps, so
 * adding or removing one shifts each expected value after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

class VirtualCameraBrainTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = engine->CreateSceneObject("Main Camera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<VirtualCameraBrain>();
        // With a linear blend of one second, each Step(0.25) moves the weight by exactly a
        // quarter.
        brain->m_DefaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    }
    VirtualCamera* AddVirtualCamera(const char* name, glm::vec3 position, float fov, int priority) {
        SceneObject* object = engine->CreateSceneObject(name);
        object->GetTransform()->SetLocalPosition(position);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->m_Lens.FieldOfView = fov;
        vcam->m_Priority = priority;
        return vcam;
    }
    float X() const { return camera->GetTransform()->GetPosition().x; }

    Camera* camera = nullptr;
    VirtualCameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraBrainTest, CutsToTheFirstLiveCameraThenBlendsByPriority) {
    VirtualCamera* a = AddVirtualCamera("a", {0, 0, 0}, 40, 10);
    Step(0.25);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    // A higher priority takes over over one second, linearly.
    VirtualCamera* b = AddVirtualCamera("b", {8, 0, 0}, 60, 20);
    // The step that first sees b starts the blend at weight 0, so x is still 0. Four more steps
    // give 2, 4, 6 and 8, and the sixth shows that it stays there. The field of view uses the same
    // weight: at x = 4 it is 40 + 20 * 4 / 8 = 50.
    const float expected[] = {0, 2, 4, 6, 8, 8};
    for (float x : expected) {
        Step(0.25);
        EXPECT_NEAR(X(), x, 1e-4f);
        EXPECT_NEAR(camera->fieldOfView, 40 + 20 * x / 8, 1e-3f);
    }
    EXPECT_EQ(brain->GetActiveVirtualCamera(), b);
    EXPECT_FALSE(brain->IsBlending());

    // Interrupted half way back, the next blend starts where the camera is.
    b->SetEnabled(false);
    // Three steps are needed for half a second of blending back to a: 8 on the starting frame,
    // then 6, then 4.
    Step(0.25);
    Step(0.25);
    Step(0.25);
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    b->SetEnabled(true);
    Step(0.25);
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    // The new blend runs from 4 to 8 over a full second, so two quarter steps give 4 + 0.5 * (8 -
    // 4) = 6.
    Step(0.25);
    Step(0.25);
    EXPECT_NEAR(X(), 6.0f, 1e-4f);
}

TEST_F(VirtualCameraBrainTest, CutStyleEaseCurveAndTargets) {
    // Cut ignores the duration of 2: a single step puts the camera at b's position.
    brain->m_DefaultBlend = {BlendDefinition::Style::Cut, 2.0f};
    AddVirtualCamera("a", {0, 0, 0}, 40, 10);
    Step();
    VirtualCamera* b = AddVirtualCamera("b", {5, 0, 0}, 60, 20);
    Step();
    EXPECT_FLOAT_EQ(X(), 5.0f);

    const BlendDefinition ease{BlendDefinition::Style::EaseInOut, 1.0f};
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // The curve is t * t * (3 - 2t), so 0.25 gives 0.0625 * 2.5 = 0.15625. Past the end it stays
    // at 1.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 1.0f);

    // Following keeps the offset; looking at turns the camera to the target.
    SceneObject* target = engine->CreateSceneObject("target");
    target->GetTransform()->SetLocalPosition({10, 0, 20});
    b->Follow = target->GetTransform();
    b->m_FollowOffset = {-10, 0, -10};
    b->LookAt = target->GetTransform();
    Step();
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->GetTransform()->GetPosition().z, 10.0f, 1e-4f);
    // The camera at (0, 0, 10) looks at (10, 0, 20), a direction of (10, 0, 10), so x and z are
    // both sqrt(0.5) once normalized.
    const glm::vec3 forward = camera->GetForward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);

    // FromCamera reads the lens the camera has now.
    camera->orthographicSize = 7;
    // No step runs after orthographicSize is set, so the brain cannot overwrite the 7 before it is
    // read. The 60 is b's lens, applied by the last step.
    const LensSettings lens = LensSettings::FromCamera(*camera);
    EXPECT_FLOAT_EQ(lens.FieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(lens.OrthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(lens.NearClipPlane, camera->nearClipPlane);
    EXPECT_FLOAT_EQ(lens.Dutch, 0.0f);
}

}  // namespace
}  // namespace Engine
