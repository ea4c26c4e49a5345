/*
 * Requests screen captures in a tiny 64 x 32 scene and checks the sprites that reach the
 * callbacks. A request by itself delivers nothing: Step() has to draw a frame first, and the
 * resulting texture is then compared with the render system's frame buffer. Requests come from C++
 * and from Lua, and errors raised during a frame are looked for among the collected log lines. The
 * last test uses the same camera to convert points and builds a sprite from a script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/scene/ScreenshotHelper.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A 64 x 32 screen showing a red square on a grey background.
class ScreenshotHelperTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine->GetScreen().SetResolution(64, 32, false);
        Engine::SceneObject* eye = engine->CreateSceneObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        // 0.5 is stored as 128 in 8 bits (127.5 rounded up) and reads back as 128 / 255 = 0.502;
        // the tests rely on both values.
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
        auto texture = std::make_shared<Engine::Texture2D>("red", 1, 1);
        texture->SetPixels32({255, 0, 0, 255});
        auto* square = engine->CreateSceneObject("square")->AddComponent<Engine::SpriteRenderer>();
        // One texel at 1 pixel per unit gives a square one unit wide, and the pivot of 0.5 centres
        // it on the object's position.
        square->sprite =
            std::make_shared<Engine::Sprite>("red", texture, glm::vec4(0, 0, 1, 1), glm::vec2(0.5f), 1.0f);
        square->GetTransform()->SetLocalPosition({2, 1, 0});
    }
    void TearDown() override {
        // The script state goes first, while the engine that its values can refer to still exists.
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    std::vector<Line> Exceptions() {
        // The lines are copied under the lock, so the caller can examine the result without
        // holding it.
        std::lock_guard lock(linesLock);
        std::vector<Line> out;
        for (const Line& line : lines)
            if (line.type == Engine::LogType::Exception) out.push_back(line);
        return out;
    }
};

TEST_F(ScreenshotHelperTest, TwoCapturesInOneFrameGetTheirOwnSpritesOfTheScreen) {
    std::vector<std::shared_ptr<Engine::Sprite>> captured;
    const auto keep = [&](const std::shared_ptr<Engine::Sprite>& sprite) { captured.push_back(sprite); };
    ScreenshotHelper::iCapture(keep);
    ScreenshotHelper::iCapture(keep);
    EXPECT_TRUE(captured.empty());  // nothing before the frame is drawn
    Step();
    ASSERT_EQ(captured.size(), 2u);
    // Requests made in the same frame are not merged: each callback gets a separate sprite with a
    // separate texture.
    EXPECT_NE(captured[0], captured[1]);
    EXPECT_NE(captured[0]->GetTexture(), captured[1]->GetTexture());

    const Engine::FrameBuffer& frame = engine->GetSystem<Engine::RenderSystem>().GetFrameBuffer();
    for (const auto& sprite : captured) {
        const Engine::Texture2D& texture = *sprite->GetTexture();
        EXPECT_EQ(texture.GetFormat(), Engine::TextureFormat::RGB24);
        EXPECT_EQ(texture.GetWidth(), 64);
        EXPECT_EQ(texture.GetHeight(), 32);
        EXPECT_EQ(sprite->GetRect(), glm::vec4(0, 0, 64, 32));
        EXPECT_EQ(sprite->GetPivot(), glm::vec2(0, 0));
        EXPECT_EQ(texture.GetPixels32(), frame.GetPixels());
    }
    // 3.2 pixels per unit: the red unit square at (2, 1) covers pixels 37..39 x 18..20.
    const Engine::Texture2D& picture = *captured[0]->GetTexture();
    EXPECT_EQ(picture.GetPixel(0, 0), glm::u8vec4(128, 128, 128, 255));
    // The two GetPixel calls count rows from opposite ends: row 19 of the frame is row 31 - 19 =
    // 12 of the texture, although the whole pixel arrays compare equal above.
    EXPECT_EQ(frame.GetPixel(32 + 6, 16 + 3), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.GetPixel(32 + 6, 31 - (16 + 3)), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(ScreenshotHelperTest, TheSharedInstanceAndNullCallbacks) {
    ScreenshotHelper& shared = ScreenshotHelper::Instance();
    EXPECT_EQ(&shared, &ScreenshotHelper::Instance());
    Engine::SceneObject* object = engine->Find("[ScreenshotHelper]");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<ScreenshotHelper>(), &shared);
    // Another helper does not replace the shared one.
    auto* other = engine->CreateSceneObject("other")->AddComponent<ScreenshotHelper>();
    EXPECT_EQ(&ScreenshotHelper::Instance(), &shared);

    // An empty callback must be accepted in its C++ form, its script function form and as nil from
    // Lua. A failure could surface only once the frame runs, hence the steps before the log is
    // checked.
    other->Capture(ScreenshotHelper::Callback{});
    other->Capture(TesselLua::ScriptFunction{});
    RunLua("TesselFramework.ScreenshotHelper.iCapture(nil)");
    Step();
    Step();
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ScreenshotHelperTest, ScriptsReceiveTheSprite) {
    RunLua(
        "TesselFramework.ScreenshotHelper.iCapture(function(s) shot = s end) "
        "TesselFramework.ScreenshotHelper.Instance:Capture(function(s) other = s end)");
    EXPECT_EQ(Eval("shot"), "nil");
    Step();
    ExpectAll({{"shot.texture.width", "64"},
               {"shot.texture.height", "32"},
               {"shot.pivot.x + shot.pivot.y", "0"},
               {"shot ~= other", "true"},
               {"string.format('%.3f', shot.texture:GetPixel(0, 0).r)", "0.502"}});
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ScreenshotHelperTest, ScriptsConvertPointsAndCutSprites) {
    RunLua(
        "cam = Engine.Camera.main p = cam:WorldToScreenPoint(Engine.Vector3.New(2, 1, 0)) "
        "back = cam:ScreenToWorldPoint(p) "
        "tex = Engine.Texture2D.New(8, 4, Engine.TextureFormat.RGB24, false) "
        "s = Engine.Sprite.Create(tex, Engine.Color.New(2, 1, 4, 2), Engine.Vector2.New(0.5, 0.5))");
    // At 3.2 pixels per unit the point lands at 32 + 2 * 3.2 = 38.4 and 16 + 1 * 3.2 = 19.2. The
    // third value is the depth from the camera at z -10, which the way back needs.
    ExpectAll({{"p", "(38.4, 19.2, 10.0)"},
               {"string.format('%.3f %.3f', back.x, back.y)", "2.000 1.000"},
               {"s.rect", "RGBA(2.000, 1.000, 4.000, 2.000)"},
               {"tex.format", "3"},
               {"cam.layerCullDistances[1]", "nil"}});
    // A table of the wrong length is refused with an error that names the required count.
    EXPECT_NE(ErrorOf("cam.layerCullDistances = {1, 2}").find("exactly 32"), std::string::npos);
}

}  // namespace
}  // namespace TesselFramework
