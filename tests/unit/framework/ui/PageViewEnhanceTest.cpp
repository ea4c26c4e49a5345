// The pager over a whole-page content: lazy pages, swipes, glide, marks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/PageViewEnhance.h"
#include "framework/ui/PageViewMark.h"
#include "unit/framework/ui/PagerFixture.h"

namespace TesselFramework {
namespace {

class PageViewEnhanceTest : public PagerFixture {
protected:
    // A pager set up from a script with 5 pages, showing the third.
    PageViewEnhance& MakePager(bool horizontal, float sensitivity = 1.0f) {
        Engine::ScrollRect& scroll = MakeScrollView(horizontal);
        auto* pager = view->AddComponent<PageViewEnhance>();
        // Merely adding the component finds the content of the scroll view beside it.
        EXPECT_EQ(pager->content, &*scroll.GetContent());
        Share("pager", pager);
        Share("template", page);
        // The 3 counts pages from one, while events, page names and list indices count from zero,
        // so the third page reports as 2.
        RunLua("pager.sensitivity = " + std::to_string(sensitivity) +
               " pager:InitPage(template, 5, 3, onPage)");
        return *pager;
    }
};

TEST_F(PageViewEnhanceTest, SetUpCreatesTheFirstPageAndItsNeighboursAndShowsOnlyIt) {
    struct Case {
        bool horizontal;
        std::vector<float> positions;
        glm::vec2 contentAt;
        glm::vec2 contentSize;
    };
    // Page i of 5 rests at i / 4, counted from the other end when vertical, and half of that 0.25
    // step is minSensitivity. Showing page 2 puts the content 2 * 200 = 400 to the left or 2 * 100
    // = 200 up.
    for (const Case& c : {Case{true, {0, 0.25f, 0.5f, 0.75f, 1}, {-400, 0}, {1000, 100}},
                          Case{false, {1, 0.75f, 0.5f, 0.25f, 0}, {0, 200}, {200, 500}}}) {
        PageViewEnhance& pager = MakePager(c.horizontal);
        EXPECT_EQ(pager.GetOrentation(), c.horizontal ? Orentation::Horizontal : Orentation::Vertical);
        EXPECT_EQ(Events(), "PageCreate:1 PageCreate:2 PageCreate:3 PageTurn:2");
        EXPECT_EQ(Eval("pager:GetPageCount()"), "5");
        EXPECT_EQ(ActivePages(), "page_2");
        EXPECT_EQ(pager.posList, c.positions);
        EXPECT_FLOAT_EQ(pager.minSensitivity, 0.125f);
        EXPECT_EQ(content->GetAnchoredPosition(), c.contentAt);
        EXPECT_EQ(content->GetSizeDelta(), c.contentSize);
        EXPECT_EQ(pager.pageList[3]->GetComponent<Engine::RectTransform>()->GetAnchoredPosition(),
                  c.horizontal ? glm::vec2(600, 0) : glm::vec2(0, -300));
        // Pages 0 and 4 are not next to page 2, so their entries stay empty until a turn brings
        // them near.
        EXPECT_EQ(pager.pageList[0], nullptr);
        EXPECT_EQ(pager.pageList[4], nullptr);
        engine->DestroyImmediate(view);
    }
}

TEST_F(PageViewEnhanceTest, ASwipeGlidesToTheNearestPageWithShortSwipesPushedBySensitivity) {
    struct Case {
        float sensitivity;
        float dx;  // pointer movement after the drag began
        const char* events;
        glm::vec2 settledAt;
        const char* active;
    };
    // A page step is 200 pixels of an 800-pixel scroll range: 0.25; a
    // 30-pixel swipe moves 0.0375, short of half a step.
    const Case cases[] = {
        {1, -30, "DragBegin UpdatePage:2 DragEnd", {-400, 0}, "page_2"},
        {2, -30, "DragBegin PageTurn:3 PageCreate:4 DragEnd", {-600, 0}, "page_3"},
        {1, 130, "DragBegin PageTurn:1 PageCreate:0 DragEnd", {-200, 0}, "page_1"},
    };
    // The same 30-pixel swipe falls back to page 2 at sensitivity 1 and turns the page at 2. 130
    // pixels move 0.1625, more than half a step, and turn it even at 1. A turn also creates the
    // new page's missing neighbour.
    for (const Case& c : cases) {
        PageViewEnhance& pager = MakePager(true, c.sensitivity);
        // Reading the events also clears them, which leaves out those of the set-up.
        Events();
        Swipe(c.dx);
        EXPECT_EQ(Events(), c.events) << c.sensitivity << " " << c.dx;
        EXPECT_FALSE(pager.isDrag);
        // The release only starts the glide, so the resting place and the active page are checked
        // after it has ended.
        EXPECT_FALSE(pager.smootEnd);
        // Gliding: neighbours stay visible until the glide ends.
        for (int frame = 0; frame < 10 && !pager.smootEnd; ++frame) Step(0.05);
        EXPECT_TRUE(pager.smootEnd);
        EXPECT_EQ(content->GetAnchoredPosition(), c.settledAt);
        EXPECT_EQ(ActivePages(), c.active);
        // Removes the view at once, so the next case finds no older pager in the scene.
        engine->DestroyImmediate(view);
    }
}

TEST_F(PageViewEnhanceTest, MarksSwitchOnTheCurrentPagesToggle) {
    // InitPage is held back until the mark is awake, since the toggles are made from the page
    // count it brings.
    PageViewEnhance& pager = [&]() -> PageViewEnhance& {
        MakeScrollView(true);
        return *view->AddComponent<PageViewEnhance>();
    }();
    Engine::SceneObject* marks = MakeRect("Marks", canvasObject, {0, -100}, {200, 20})->GetSceneObject();
    auto* group = marks->AddComponent<Engine::ToggleGroup>();
    Engine::SceneObject* dot = MakeImage("Dot", canvasObject, {0, 0}, {10, 10});
    auto* dotToggle = dot->AddComponent<Engine::Toggle>();
    // The template stays hidden; its copies are switched on and hung under the mark.
    dot->SetActive(false);
    // Set up before it wakes, as a scene would.
    Engine::SceneObject* markObject = engine->CreateSceneObject("Mark", marks);
    markObject->SetActive(false);
    auto* mark = markObject->AddComponent<PageViewMark>();
    mark->toggleGroup = group;
    mark->toggleTemplate = dotToggle;
    mark->pageViewEnhance = &pager;
    markObject->SetActive(true);

    pager.InitPage(*page, 4, 2, state.GetFunction("onPage"));
    ASSERT_EQ(mark->toggleList.size(), 4u);
    const auto onStates = [&] {
        std::string s;
        // One character for each toggle, in page order, so 0100 means that the second page is the
        // current one.
        for (const auto& t : mark->toggleList) s += t->IsOn() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(onStates(), "0100");
    EXPECT_EQ(mark->toggleList[0]->GetSceneObject()->GetParent(), markObject);
    EXPECT_TRUE(mark->toggleList[0]->GetSceneObject()->IsActiveSelf());
    // The index counts from zero, so 3 lights the fourth toggle.
    pager.SetPageIndex(3, 3);
    EXPECT_EQ(onStates(), "0001");
    // The mark's callback is native: scripts read none.
    Share("pager", &pager);
    EXPECT_EQ(Eval("pager.OnPageChanged"), "nil");
}

}  // namespace
}  // namespace TesselFramework
