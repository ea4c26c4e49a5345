#include "engine/vcam/VirtualCameraExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

// Lifts the camera by `lift` after the body stage and halves the shot
// quality after the aim stage, writing down every call.
class LiftExtension : public VirtualCameraExtension {
public:
    struct Call {
        Stage stage;
        float deltaTime;
        glm::vec3 corrected;
        int frames;  // this camera's calls so far, from its own extra state
    };
    void PostPipelineStageCallback(VirtualCamera& vcam, Stage stage, CameraState& state,
                                   float deltaTime) override {
        Counter& counter = GetExtraState<Counter>(vcam);
        if (stage == Stage::Body)
            state.positionCorrection += lift;
        else
            state.shotQuality *= 0.5f;
        calls.push_back({stage, deltaTime, state.GetCorrectedPosition(), ++counter.calls});
    }
    glm::vec3 lift{0.0f, 1.0f, 0.0f};
    std::vector<Call> calls;

private:
    struct Counter : ExtraState {
        int calls = 0;
    };
};

class VirtualCameraExtensionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* eye = engine->CreateSceneObject("Main Camera");
        eye->AddComponent<Camera>();
        eye->AddComponent<VirtualCameraBrain>()->m_DefaultBlend = {BlendDefinition::Style::Cut, 0.0f};
        camera = eye->GetTransform();
        SceneObject* target = engine->CreateSceneObject("target");
        SceneObject* object = engine->CreateSceneObject("vcam");
        object->GetTransform()->SetLocalPosition({0, 0, -10});
        vcam = object->AddComponent<VirtualCamera>();
        vcam->LookAt = target->GetTransform();
        extension = object->AddComponent<LiftExtension>();
    }

    Transform* camera = nullptr;
    VirtualCamera* vcam = nullptr;
    LiftExtension* extension = nullptr;
};

TEST_F(VirtualCameraExtensionTest, CorrectsEachFrameAfterBodyAndAimWithoutFeedingBack) {
    Step(0.25);
    Step(0.25);
    Step(0.25);
    // The correction applies to the real camera every frame, never to the
    // virtual camera's own placement, so it does not pile up.
    EXPECT_NEAR(camera->GetPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera->GetPosition().z, -10.0f, 1e-5f);
    EXPECT_NEAR(vcam->GetTransform()->GetPosition().y, 0.0f, 1e-6f);
    // The aim stage turns from the corrected position towards the target.
    const glm::vec3 forward = camera->GetPosition() * -1.0f / glm::length(camera->GetPosition());
    const glm::vec3 seen = vcam->GetState().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, seen), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(vcam->GetState().shotQuality, 0.5f);

    ASSERT_EQ(extension->calls.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const LiftExtension::Call& call = extension->calls[i];
        EXPECT_EQ(call.stage,
                  i % 2 ? VirtualCameraExtension::Stage::Aim : VirtualCameraExtension::Stage::Body);
        // The frame the camera goes live has no previous frame to damp from.
        EXPECT_FLOAT_EQ(call.deltaTime, i < 2 ? -1.0f : 0.25f);
        EXPECT_NEAR(call.corrected.y, 1.0f, 1e-6f);
        EXPECT_EQ(call.frames, static_cast<int>(i) + 1);
    }
}

TEST_F(VirtualCameraExtensionTest, DisabledOrDisconnectedExtensionsAreSkipped) {
    const auto expectSkipped = [&](const char* what) {
        extension->calls.clear();
        Step();
        EXPECT_TRUE(extension->calls.empty()) << what;
        EXPECT_NEAR(camera->GetPosition().y, 0.0f, 1e-6f) << what;
        EXPECT_FLOAT_EQ(vcam->GetState().shotQuality, 1.0f) << what;
    };
    Step();
    extension->SetEnabled(false);
    expectSkipped("disabled");
    extension->SetEnabled(true);
    Step();
    EXPECT_NEAR(camera->GetPosition().y, 1.0f, 1e-6f);
    extension->DisconnectFromVirtualCamera();
    expectSkipped("disconnected");
    extension->SetEnabled(false);
    extension->SetEnabled(true);
    expectSkipped("disconnected for good");
}

TEST_F(VirtualCameraExtensionTest, BlendsMixFinalPositions) {
    // A second camera with its own extension takes over over one second:
    // half way the real camera sits half way between the corrected positions.
    auto* brain = camera->GetSceneObject()->GetComponent<VirtualCameraBrain>();
    brain->m_DefaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    Step();
    SceneObject* other = engine->CreateSceneObject("other");
    other->GetTransform()->SetLocalPosition({4, 0, -10});
    VirtualCamera* second = other->AddComponent<VirtualCamera>();
    second->m_Priority = 20;
    other->AddComponent<LiftExtension>()->lift = {0, 3, 0};
    for (int i = 0; i < 3; ++i) Step(0.25);  // live, then half a second in
    EXPECT_NEAR(camera->GetPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera->GetPosition().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
