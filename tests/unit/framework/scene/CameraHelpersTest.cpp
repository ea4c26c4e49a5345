/*
 * Steps a small rendered scene frame by frame and checks the components that work with its camera:
 * cross-fade, blur, projection blending, facing, following and a probe for being drawn. Effects
 * are judged by pixels read back from a screen 16 pixels wide, the others by transforms, matrices
 * and log lines. Several components act one frame after they are triggered, so the number and
 * length of steps before a check matter. The last test drives some of the same components from
 * Lua.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/render/WorldPose.h"
#include "framework/scene/BackupCameraProjectionChange.h"
#include "framework/scene/Billboard.h"
#include "framework/scene/CameraMovement.h"
#include "framework/scene/GaussianBlur.h"
#include "framework/scene/IsRendering.h"
#include "framework/scene/LookAtCamera.h"
#include "framework/scene/SwitchCamera.h"
#include "unit/engine/render/CameraSceneFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

using Rgba = glm::u8vec4;

class CameraHelpersTest : public CameraSceneFixture {
protected:
    // The whole line must match; a text that merely contains the message does not count.
    bool Logged(const std::string& text) {
        for (const Line& line : lines)
            if (line.text == text) return true;
        return false;
    }
    // Pixels of row 8, left to right.
    std::vector<int> RedRow() {
        std::vector<int> row;
        for (int x = 0; x < 16; ++x) row.push_back(Pixel(x, 8).r);
        return row;
    }
};

TEST_F(CameraHelpersTest, ASwitchFadesFromTheFrozenFrameForOneSecondThenPassesThrough) {
    camera->backgroundColor = {1, 0, 0, 1};
    auto* fade = cameraObject->AddComponent<SwitchCamera>();
    fade->material = std::make_shared<Engine::Material>("fade", "Hidden/CrossFade");
    Step(0.25);
    EXPECT_EQ(fade->renderTex->GetWidth(), 8);  // half the screen: one halving by default
    // This only arms the capture by setting shoot; the next rendered frame is frozen, and that
    // clears the flag again.
    fade->onSwtichCamera();
    EXPECT_TRUE(Logged("切换相机"));
    Step(0.25);  // freezes this red frame; 0.75 of the fade is left
    EXPECT_FALSE(fade->shoot);
    camera->backgroundColor = {0, 0, 1, 1};
    struct Expect {
        // The frozen red is weighted by the time left and the live blue by the rest. With 0.25
        // left, red is 0.25 * 255 = 64 and blue 191. The fourth row shows that the picture stays
        // live once the fade has ended.
        int red, blue;
    } frames[] = {{128, 128}, {64, 191}, {0, 255}, {0, 255}};  // 0.5, 0.25, then done
    for (const Expect& e : frames) {
        Step(0.25);
        EXPECT_EQ(Pixel(3, 3), Rgba(e.red, 0, e.blue, 255)) << fade->duration;
    }
    // A null argument is accepted here, and the call arms the capture just as the first switch
    // did.
    fade->swtichCamera2(nullptr);
    EXPECT_TRUE(Logged("切换相机2"));
    EXPECT_TRUE(fade->shoot);
}

TEST_F(CameraHelpersTest, TheBlurOnlyResamplesWithoutIterationsAndSpreadsEdgesWithThem) {
    // White over the left half of the screen.
    AddSprite(Solid({255, 255, 255, 255}, 8, 16), {-4, 0, 0});
    auto* blur = cameraObject->AddComponent<GaussianBlur>();
    Step();
    const std::vector<int> sharp{255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(RedRow(), sharp);  // no material: unchanged

    blur->_Material = std::make_shared<Engine::Material>("blur", "Hidden/GaussianBlur");
    // With no blur passes the effect still shrinks and enlarges the picture, which isolates the
    // resampling.
    blur->iteration = 0;
    Step();
    // Down to 4 texels across (white, white, black, black) and bilinearly back up.
    EXPECT_EQ(RedRow(), (std::vector<int>{255, 255, 255, 255, 255, 255, 223, 159, 96, 32, 0, 0, 0, 0, 0, 0}));

    blur->iteration = 1;
    Step();
    const std::vector<int> blurred = RedRow();
    // Pixels 3 and 12 were pure white and pure black after resampling alone, so a change here
    // comes from the blur pass.
    EXPECT_LT(blurred[3], 255);
    EXPECT_GT(blurred[12], 0);
    int total = 0;
    for (int v : blurred) total += v;
    // Eight white pixels sum to 2040, and the total may drift by 5 percent, or 102.
    EXPECT_NEAR(total, 8 * 255, 8 * 255 * 0.05);  // blurring moves light, it does not add it
}

TEST_F(CameraHelpersTest, AProjectionSwitchBlendsForItsDurationAndEndsOnTheOtherLens) {
    camera->orthographic = false;
    auto* change = engine->CreateSceneObject("switch")->AddComponent<BackupCameraProjectionChange>();
    const glm::mat4 perspective = camera->GetProjectionMatrix();
    // The arguments are duration, far plane, near plane, orthographic size and field of view.
    change->SwitchProjection(1.0f, 100.0f, 0.5f, 4.0f, 60.0f);
    EXPECT_TRUE(Logged("当前透视per"));
    EXPECT_TRUE(change->ChangeProjection);
    const glm::mat4 ortho = glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, 0.5f, 100.0f);
    Step(0.1);
    EXPECT_TRUE(change->_changing);
    EXPECT_TRUE(Logged("透视per"));
    // The blend towards orthographic uses the eighth root of progress: 0.1 gives about 0.75, so
    // most of the change happens in the first frame.
    const float weight = std::pow(0.1f, 0.125f);
    EXPECT_NEAR(camera->GetProjectionMatrix()[0][0],
                perspective[0][0] + (ortho[0][0] - perspective[0][0]) * weight, 1e-4);
    // Starts at 1 for the step already taken. Ten steps of 0.1 may add up to just under one
    // second, hence 10 or 11 frames, and the cap of 20 ends the loop if the blend never finishes.
    int frames = 1;
    while (change->_changing && frames < 20) {
        Step(0.1);
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_TRUE(camera->orthographic);
    // The blend works through a custom matrix, which is dropped at the end so that the camera's
    // own lens settings apply again.
    EXPECT_FALSE(camera->HasCustomProjection());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_TRUE(change->currentlyOrthographic);
    // The duration returns to its default of 0.5 rather than keeping the 1.0 passed in, and
    // progress is reset for the next switch.
    EXPECT_FLOAT_EQ(change->ProjectionChangeTime, 0.5f);
    EXPECT_FLOAT_EQ(change->_currentT, 0.0f);
    EXPECT_FLOAT_EQ(change->osize, 0.0f);

    // And back, at the default half second.
    change->SwitchProjection(change->ProjectionChangeTime, 200.0f, 0.3f, 4.0f, 40.0f);
    EXPECT_TRUE(Logged("当前正视orth"));
    // Six steps make 0.6 s, enough for a half-second blend even with rounding.
    for (int i = 0; i < 6; ++i) Step(0.1);
    EXPECT_TRUE(Logged("正交orth"));
    EXPECT_FALSE(change->_changing);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
}

// The factor is clamped to the range 0 to 1, so 7 gives the target matrix itself. Each call logs
// the factor and then the second rows of the start, the target and the result.
TEST_F(CameraHelpersTest, MatrixLerpClampsAndReportsTheSecondRows) {
    const glm::mat4 from(1.0f);
    const glm::mat4 to(3.0f);
    const glm::mat4 half = BackupCameraProjectionChange::MatrixLerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half[1][1], 2.0f);
    EXPECT_FLOAT_EQ(half[0][1], 0.0f);
    EXPECT_EQ(lines.back().type, Engine::LogType::Warning);
    EXPECT_EQ(lines.back().text, "0.5_(0, 1, 0, 0)_(0, 3, 0, 0)_(0, 2, 0, 0)");
    EXPECT_FLOAT_EQ(BackupCameraProjectionChange::MatrixLerp(from, to, 7.0f)[2][2], 3.0f);
}

TEST_F(CameraHelpersTest, FacingFollowingAndTheDrawnProbe) {
    cameraObject->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    auto* card = AddSprite(Solid({255, 255, 255, 255}, 2, 2), {0, 0, 0});
    card->GetSceneObject()->AddComponent<Billboard>();
    // At x = 40 this sprite lies outside the camera's view. Billboard turns an object when it is
    // about to be drawn, so this one keeps its identity rotation.
    auto* hidden = AddSprite(Solid({255, 255, 255, 255}, 2, 2), {40, 0, 0});
    hidden->GetSceneObject()->AddComponent<Billboard>();
    auto* looker = engine->CreateSceneObject("looker")->AddComponent<LookAtCamera>();
    Step();
    const glm::quat facing = Engine::GetWorldRotation(*cameraObject->GetTransform());
    // Two unit quaternions with a dot product of 1 describe the same orientation.
    EXPECT_NEAR(glm::dot(Engine::GetWorldRotation(*card->GetTransform()), facing), 1.0f, 1e-5);
    EXPECT_EQ(hidden->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));  // never about to be drawn
    EXPECT_EQ(looker->GetTransform()->GetLocalRotation(), cameraObject->GetTransform()->GetLocalRotation());

    Engine::SceneObject* player = engine->CreateSceneObject("player");
    player->GetTransform()->SetLocalPosition({1, 0, 0});
    Engine::SceneObject* follower = engine->CreateSceneObject("follower");
    follower->GetTransform()->SetLocalPosition({1, 2, -5});
    auto* movement = follower->AddComponent<CameraMovement>();
    movement->player = player->GetTransform();
    // The first step records the offset from follower to player, (1, 0, 0) - (1, 2, -5) = (0, -2,
    // 5). After the player moves, the follower goes to (4, 1, 0) minus that offset, (4, 3, -5).
    Step();
    player->GetTransform()->SetLocalPosition({4, 1, 0});
    Step();
    EXPECT_EQ(movement->direction, glm::vec3(0, -2, 5));
    EXPECT_EQ(follower->GetTransform()->GetPosition(), glm::vec3(4, 3, -5));

    auto* probe = card->GetSceneObject()->AddComponent<IsRendering>();
    struct Frame {
        glm::vec3 position;
        double timeScale;
        // Drawing comes after update, so the probe reports the previous frame: in the third row
        // the card has already moved away but was drawn in the second, and the value turns false
        // one row later.
        bool drawnBefore;  // what the probe says at this frame's update
    } frames[] = {
        {{0, 0, 0}, 1, false},                          // not yet drawn
        {{0, 0, 0}, 1, true},   {{30, 0, 0}, 1, true},  // moved away after its last draw
        {{30, 0, 0}, 1, false}, {{0, 0, 0}, 0, false}, {{0, 0, 0}, 0, true},  // paused game time too
    };
    for (const Frame& f : frames) {
        card->GetTransform()->SetLocalPosition(f.position);
        engine->SetTimeScale(f.timeScale);
        Step();
        EXPECT_EQ(probe->isRendering, f.drawnBefore) << f.position.x << " scale " << f.timeScale;
    }
    EXPECT_FLOAT_EQ(probe->lastTime, probe->currentTime);
}

class CameraHelperScriptTest : public CameraSceneFixture, public ScriptProbe {
protected:
    void TearDown() override {
        // The script state goes first, while the engine objects its values may refer to still
        // exist.
        state.Dispose();
        CameraSceneFixture::TearDown();
    }
};

TEST_F(CameraHelperScriptTest, ScriptsReadTheProbeAndSwitchTheProjection) {
    AddSprite(Solid({255, 255, 255, 255}, 2, 2), {0, 0, 0})->GetSceneObject()->AddComponent<IsRendering>();
    cameraObject->AddComponent<BackupCameraProjectionChange>();
    cameraObject->AddComponent<GaussianBlur>();
    // Two steps are needed: the first draws the sprite, and the probe notices that in the update
    // of the second.
    Step();
    Step();
    // Setting currentlyOrthographic by hand makes the switch head for perspective. Values checked
    // later are Lua globals, because locals end with the chunk.
    RunLua(R"(
        local probe = Engine.SceneObject.Find("sprite"):GetComponent("IsRendering")
        drawn = probe.isRendering
        local change = Engine.Camera.main.sceneObject:GetComponent("BackupCameraProjectionChange")
        change.currentlyOrthographic = true
        change:SwitchProjection(0.2, 50, 0.3, 8, 60)
        blur = Engine.Camera.main.sceneObject:GetComponent("GaussianBlur")
    )");
    ExpectAll(
        {{"drawn", "true"}, {"blur.downSample", "2"}, {"blur.iteration", "1"}, {"blur.BlurRadius", "1"}});
    // 0.4 s covers the 0.2 s blend with room to spare; afterwards the duration is back at its
    // default.
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(Eval("Engine.Camera.main.sceneObject:GetComponent('BackupCameraProjectionChange')."
                   "ProjectionChangeTime"),
              "0.5");
}

}  // namespace
}  // namespace TesselFramework
