// Sprite frames stepped at FPS, with a one-shot completion function.
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "framework/ui/SpriteAnimation.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Frames are told apart by image width, which works because the animation resizes the image to the
// sprite it shows.
class SpriteAnimationTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* object = MakeImage("Anim", canvasObject, {0, 0}, {1, 1});
        image = object->GetComponent<Engine::Image>();
        anim = object->AddComponent<SpriteAnimation>();
        auto texture = std::make_shared<Engine::Texture2D>("t", 64, 64);
        // Frame i is (10 + i) pixels wide, so the image's size tells the frame.
        for (int i = 0; i < 4; ++i)
            anim->SpriteFrames.push_back(Engine::Sprite::Create(texture, {0, 0, 10.0f + i, 8}, {0.5f, 0.5f}));
        // The counter shows how often the completion function ran, and `watch` registers it a
        // single time per test.
        RunLua("done = 0 function watch(a) a:OnComplete(function() done = done + 1 end) end");
        state.GetFunction("watch").Call(anim);
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // Undoes the 10 + i widths from SetUp: a width of 13 means frame 3.
    int Shown() const { return static_cast<int>(image->GetRectTransform()->GetSizeDelta().x) - 10; }
    // Steps one interval, just over 1 / FPS.
    void Interval() { Step(0.201); }

    Engine::Image* image = nullptr;
    SpriteAnimation* anim = nullptr;
};

TEST_F(SpriteAnimationTest, AForwardRunShowsEachFrameThenFinishesOnce) {
    anim->ReturnStartFrame = true;
    anim->Stop();
    anim->Play();
    // Frame 0 is the starting point, so the first full interval already leads to frame 1.
    for (int frame : {1, 2, 3}) {
        Interval();
        EXPECT_EQ(Shown(), frame);
        EXPECT_EQ(image->GetSprite(), anim->SpriteFrames[frame]);
    }
    Step(0.1);  // not a whole interval yet
    EXPECT_EQ(Shown(), 3);
    // Time adds up across steps: 0.1 + 0.101 passes the interval of 0.2 and ends the run after
    // frame 3.
    Step(0.101);
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(Shown(), 0);  // back to the start frame
    EXPECT_EQ(Eval("done"), "1");
    anim->Rewind();
    // Three intervals show frames 1 to 3 and the fourth ends the second run, this time with no
    // function left to call.
    for (int i = 0; i < 4; ++i) Interval();
    EXPECT_EQ(Eval("done"), "1");  // the function served one run
}

TEST_F(SpriteAnimationTest, BackwardRunsStopAtTheStartAndLoopsWrap) {
    anim->Stop();
    // Going backwards from frame 0 leaves the range at once. Without `Loop` the run stops there,
    // and the completion function is not called.
    anim->PlayReverse();
    Interval();
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(Eval("done"), "0");

    anim->Loop = true;
    anim->PlayReverse();
    Interval();
    // With `Loop` set, the step before frame 0 wraps to the last frame, 3.
    EXPECT_EQ(Shown(), 3);
    anim->Pause();
    Interval();
    EXPECT_EQ(Shown(), 3);
    anim->Resume();
    // The direction can change in mid-run: going forward from frame 3 wraps to 0.
    anim->Foward = true;
    Interval();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(anim->IsPlaying);
}

TEST_F(SpriteAnimationTest, AFadeInDelaysThePlayAndFadeOutDelaysTheFinish) {
    anim->FadeInTime = 0.5f;
    anim->FadeOutTime = 0.3f;
    anim->Stop();
    anim->Play();
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(anim->IsPlaying);
    // 0.6 seconds in all, enough to finish the 0.5 fade, after which the frames start to run.
    for (int i = 0; i < 6; ++i) Step(0.1);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(anim->IsPlaying);
    // The fourth interval ends the run, but the completion function waits for the fade-out, which
    // the 0.4 seconds below outlast.
    for (int i = 0; i < 4; ++i) Interval();
    EXPECT_EQ(Eval("done"), "0");
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(Eval("done"), "1");
}

}  // namespace
}  // namespace TesselFramework
