/*
 * Drives a carousel through its script interface and through simulated taps and drags, then
 * compares item positions, scales and the order of script callbacks. SetUp builds the page and
 * binds the callbacks but leaves Init to the tests, which call it before any input or frame step.
 * Items move over several frames, so a test steps the engine until the slide is over before it
 * reads a resting position. The easing curve is also checked by itself, without a scene.
 */
#include "framework/ui/FScrollPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/ui/FScrollItem.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A full-screen carousel (an image, so background taps reach it) with five
// 200 x 100 items 20 apart, each an image with an FScrollItem whose script
// callbacks append to the Lua list `log`.
class FScrollPageTest : public UiFixture, public ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* pageObject = MakeImage("Page", canvasObject, {0, 0}, {1280, 720});
        page = pageObject->AddComponent<FScrollPage>();
        // With automatic set-up off, a test can choose the default item, the background callback
        // and the item table in its own Init call.
        page->IsAutoInit = false;
        page->ScrollSize = {200, 100};
        page->Margin = {20, 0};
        page->PicthScale = 0.5f;
        page->SlideCoefficient = 0.1f;
        page->SetContent(MakeRect("Content", pageObject, {0, 0}, {10, 10}));
        for (int i = 0; i < 5; ++i) {
            Engine::SceneObject* object =
                MakeImage("Item" + std::to_string(i), page->GetContent()->GetSceneObject(), {0, 0}, {10, 10});
            items.push_back(object->AddComponent<FScrollItem>());
        }
        // Has to exist before the first Share call, which uses it to make a C++ object a Lua
        // global.
        RunLua("function share(name, value) _G[name] = value end");
        Share("page", page);
        // note returns a closure, so each binding keeps its own word; a call without an id logs
        // the word alone, as for 'background'.
        RunLua("log = {} function note(what) return function(id) log[#log + 1] = what .. (id or '') end end");
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string item = "item" + std::to_string(i);
            Share(item, items[i]);
            RunLua(item + ":BingOnClickFun(note('click')) " + item + ":BingOnScrollPitchFun(note('pitch'))");
        }
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    template <class T>
    void Share(const std::string& name, T* object) {
        state.GetFunction("share").Call(name, object);
    }
    // Hides UiFixture::At, so tests that need a screen point for a tap or drag write the qualified
    // name.
    glm::vec2 At(int item) const {
        return items[static_cast<size_t>(item)]
            ->GetSceneObject()
            ->GetComponent<Engine::RectTransform>()
            ->GetAnchoredPosition();
    }
    float Scale(int item) const {
        return items[static_cast<size_t>(item)]->GetTransform()->GetLocalScale().x;
    }
    void Settle() {
        for (int i = 0; i < 10; ++i) Step();
    }
    std::string Log() { return Eval("table.concat(log, ',')"); }
    void Tap(glm::vec2 screen) {
        Down(screen);
        Up(screen);
    }

    FScrollPage* page = nullptr;
    std::vector<FScrollItem*> items;
};

TEST_F(FScrollPageTest, InitSlidesTheDefaultItemToTheCentreWithABackEase) {
    RunLua("page:Init(nil, 3)");
    EXPECT_EQ(page->ScollList[3].lastpostion, glm::vec2(660, 0));
    EXPECT_EQ(page->ScollList[3].postion, glm::vec2(0, 0));
    EXPECT_EQ(page->ScollList[0].postion, glm::vec2(-660, 0));
    float lowest = At(3).x;
    for (int i = 0; i < 30; ++i) {
        Step(0.02);
        lowest = std::min(lowest, At(3).x);
    }
    EXPECT_NEAR(lowest, -0.0999f * 660.0f, 2.0f);  // passes the centre by about a tenth
    EXPECT_EQ(At(3), glm::vec2(0, 0));
    EXPECT_EQ(At(4), glm::vec2(220, 0));
    // The centred scale is 1 + PicthScale = 1.5; an item a full step away is back at 1.
    EXPECT_FLOAT_EQ(Scale(3), 1.5f);
    EXPECT_FLOAT_EQ(Scale(4), 1.0f);
    EXPECT_EQ(page->NowItemID, 3);
    EXPECT_EQ(Log(), "pitch3");
}

TEST_F(FScrollPageTest, ADragStepIsClampedAndAStillReleaseSlidesToTheNearestItem) {
    RunLua("page:Init(nil, 3)");
    Settle();
    Down(UiFixture::At(0, 0));
    Move(UiFixture::At(100, 40));  // clamped to 60 along x, nothing across
    // With the step clamped to 60 and SlideCoefficient at 0.1 this is 60 * 2.0 + 6 = 126, so item
    // 2 comes to 126 - 220 = -94.
    const float moved = 60.0f * (2.2f - 2.0f * 0.1f) + 60.0f * 0.1f;
    EXPECT_FLOAT_EQ(At(3).x, moved);
    EXPECT_FLOAT_EQ(At(3).y, 0.0f);
    EXPECT_FLOAT_EQ(At(2).x, moved - 220.0f);
    Step();  // held still: the drag step falls to zero
    Up(UiFixture::At(100, 40));
    Settle();
    EXPECT_EQ(page->NowItemID, 2);  // item 2 was 94 from the centre, item 3 126
    EXPECT_EQ(At(2), glm::vec2(0, 0));
    EXPECT_EQ(Log(), "pitch3,pitch2");
}

TEST_F(FScrollPageTest, AFlungReleaseCoastsOnBeforeSnapping) {
    RunLua("page:Init(nil, 3)");
    Settle();
    Down(UiFixture::At(0, 0));
    Move(UiFixture::At(-20, 0));
    const float dragged = At(3).x;
    // No frame passes between the move and the release, so the last drag step is still in force
    // and carries the items on. Item 4 is the nearest only once item 3 is more than 110 left of
    // the centre.
    Up(UiFixture::At(-20, 0));
    EXPECT_LT(At(3).x, dragged);  // still moving left
    Settle();
    EXPECT_EQ(page->NowItemID, 4);
    EXPECT_EQ(At(4), glm::vec2(0, 0));
}

TEST_F(FScrollPageTest, TapsReportToTheItemAndTheCarousel) {
    RunLua("page:Init(note('background'), 3)");
    Settle();
    RunLua("log = {}");
    Tap(UiFixture::At(220, 0));  // the side item: centred first, then clicked
    Settle();
    EXPECT_EQ(Log(), "pitch4,click4");
    EXPECT_EQ(At(4), glm::vec2(0, 0));
    Tap(UiFixture::At(0, 0));  // now centred: clicked at once
    EXPECT_EQ(Log(), "pitch4,click4,click4");
    // 300 up is beyond the items, which are 100 high, but inside the page image, which reaches
    // 360.
    Tap(UiFixture::At(0, 300));  // the carousel itself
    Settle();
    EXPECT_EQ(Log(), "pitch4,click4,click4,background");
}

TEST_F(FScrollPageTest, ScriptsLayOutGivenItemsByIdAndMisuseRaises) {
    // Ids come as text and as a number but sort by value: as text, '10' would come before '2'. The
    // second argument of Init is an id, not an index.
    RunLua(
        "page.SlideType = TesselFramework.FSlideType.Vertical "
        "page:Init(nil, 7, { ['7'] = item0, [2] = item1, ['10'] = item2 })");
    Settle();
    // Ascending ids: 2, 7, 10, a step of 100 + 0 apart downwards; 7 centred.
    ExpectAll({{"#page.ScollList", "3"},
               {"page.ScollList[1].countID", "2"},
               {"page.ScollList[3].countID", "10"},
               {"item1.ItemID", "2"},
               {"item2.scrollPage == page", "true"},
               {"page.NowItemID", "7"}});
    EXPECT_EQ(At(1), glm::vec2(0, 100));
    EXPECT_EQ(At(0), glm::vec2(0, 0));
    EXPECT_EQ(At(2), glm::vec2(0, -100));
    EXPECT_NE(ErrorOf("page:Init(nil, 0, { x = item0 })").find("'x' is not a decimal integer"),
              std::string::npos);
    EXPECT_NE(ErrorOf("page:Init(nil, 0, { ['1'] = 5 })").find("is not an FScrollItem"), std::string::npos);
    EXPECT_NE(ErrorOf("page:OnPointerDown(nil)").find("pointer event data is nil"), std::string::npos);
    // Comes last because it clears Content for good.
    EXPECT_NE(ErrorOf("page.Content = nil page:Init(nil, 0)").find("Content is not set"), std::string::npos);
}

TEST(FScrollPageEase, BackEaseOutStartsAtBOvershootsAndEndsAtBPlusC) {
    struct Case {
        float t, expected;
    };
    // Times outside 0 to d = 2 are clamped, so -1 gives b = 5 and 4 gives b + c = 7.
    for (const Case& c : {Case{-1.0f, 5.0f}, Case{0.0f, 5.0f}, Case{2.0f, 7.0f}, Case{4.0f, 7.0f}})
        EXPECT_NEAR(FScrollPage::BackEaseOut(c.t, 5.0f, 2.0f, 2.0f), c.expected, 1e-5f) << c.t;
    float peak = 0.0f;
    // Steps of 0.001 come close enough to the top of the curve. Over the 660 travelled in the
    // first test, a peak of 1.0999 means about 66 too far.
    for (float t = 0.0f; t <= 1.0f; t += 0.001f) peak = std::max(peak, FScrollPage::BackEaseOut(t, 0, 1, 1));
    EXPECT_NEAR(peak, 1.0999f, 1e-3f);
}

}  // namespace
}  // namespace TesselFramework
