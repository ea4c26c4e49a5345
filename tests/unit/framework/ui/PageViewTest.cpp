// The older pager whose content holds only the created pages.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewMark.h"
#include "unit/framework/ui/PagerFixture.h"

namespace TesselFramework {
namespace {

// Each test builds its own pager on the fixture's canvas. Page callbacks go to the script function
// `onPage`, whose log the tests compare as text, so both the order and the number of events
// matter.
class PageViewTest : public PagerFixture {
protected:
    // A pager whose content lays its pages out in a row and fits them.
    PageView& MakePager() {
        // Every call replaces the fixture's `view` and `content`, so a caller that builds several
        // pagers must destroy the old view first.
        MakeScrollView(true);
        auto* row = content->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        // With child control and forced expansion off, pages keep the template's 200 width. The
        // scroll positions expected below are computed from that width.
        row->childControlWidth = false;
        row->childControlHeight = false;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        // The content becomes as wide as its pages, so three pages give 600 and leave 400 to
        // scroll in the 200 wide view.
        content->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>()->horizontalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* pager = view->AddComponent<PageView>();
        Share("pager", pager);
        Share("template", page);
        Share("content", content);
        RunLua("pager.content = content");
        return *pager;
    }
    // Lists the children in sibling order, active or not, unlike ActivePages, so it shows which
    // pages exist and where they sit.
    std::string Children() const {
        std::string names;
        for (const auto& child : content->GetSceneObject()->GetChildren())
            names += (names.empty() ? "" : " ") + child->GetName();
        return names;
    }
};

// `first` counts from 1 while page names and events count from 0: a first page of 5 opens page_4
// and creates neighbours 3 and 5. Page_4 then starts 200 into a range of 400, hence position 0.5.
// At either end the absent neighbour is left out, so page_9 sits at 200 of 200, which is 1.
TEST_F(PageViewTest, SetUpCreatesOnlyTheExistingNeighbours) {
    struct Case {
        int count, first;
        const char* events;
        const char* pages;
        float position;
    };
    const Case cases[] = {
        {10, 1, "PageCreate:0 PageCreate:1 PageTurn:0", "page_0 page_1", 0.0f},
        {10, 5, "PageCreate:3 PageCreate:4 PageCreate:5 PageTurn:4", "page_3 page_4 page_5", 0.5f},
        {10, 10, "PageCreate:8 PageCreate:9 PageTurn:9", "page_8 page_9", 1.0f},
    };
    for (const Case& c : cases) {
        PageView& pager = MakePager();
        Events();
        RunLua("pager:InitPage(template, " + std::to_string(c.count) + ", " + std::to_string(c.first) +
               ", onPage)");
        EXPECT_EQ(Events(), c.events) << c.first;
        EXPECT_EQ(Children(), c.pages);
        EXPECT_FLOAT_EQ(pager.rect->GetHorizontalNormalizedPosition(), c.position) << c.first;
        engine->DestroyImmediate(view);
    }
}

TEST_F(PageViewTest, DraggingToTheFirstCreatedPageAddsThePreviousOneWithoutAJump) {
    PageView& pager = MakePager();
    pager.InitPage(*page, 10, 5, state.GetFunction("onPage"));
    Step();
    // Discards the events of InitPage, so the next comparison holds just those of the swipe.
    Events();
    // Drag the view to its start: page_3 fills it, centred on the canvas.
    Swipe(200);
    // The list is indexed by page number, not by place among the created children.
    Engine::SceneObject* third = pager.pageList[3].Get();
    EXPECT_EQ(Events(), "DragBegin PageTurn:3 PageCreate:2 DragEnd");
    EXPECT_EQ(Children(), "page_2 page_3 page_4 page_5");
    EXPECT_EQ(pager.startPage, 2);
    // Page_2 makes the content 800 wide with 600 to scroll. Page_3 now starts at 200, hence 200 /
    // 600.
    EXPECT_FLOAT_EQ(pager.targethorizontal, 1.0f / 3.0f);
    // Inserting a page on the left pushes page_3 right by 200, so the content has to shift back by
    // the same amount for it to stay centred.
    EXPECT_NEAR(third->GetTransform()->GetPosition().x - canvasObject->GetTransform()->GetPosition().x, 0.0f,
                0.5f);
    Step();
    EXPECT_NEAR(pager.rect->GetHorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);

    // Dragging to the last created page turns to it and creates the next.
    Swipe(-600);
    EXPECT_EQ(Events(), "DragBegin PageTurn:5 PageCreate:6 DragEnd");
    EXPECT_EQ(Children(), "page_2 page_3 page_4 page_5 page_6");
    // Five pages leave 800 to scroll and page_5 starts at 600, hence 600 / 800.
    EXPECT_FLOAT_EQ(pager.targethorizontal, 0.75f);
}

TEST_F(PageViewTest, MarksFollowThePager) {
    PageView& pager = MakePager();
    Engine::SceneObject* dot = MakeImage("Dot", canvasObject, {0, 0}, {10, 10});
    auto* dotToggle = dot->AddComponent<Engine::Toggle>();
    Engine::SceneObject* markObject = engine->CreateSceneObject("Mark", canvasObject);
    auto* group = markObject->AddComponent<Engine::ToggleGroup>();
    auto* mark = markObject->AddComponent<PageViewMark>();
    mark->toggleGroup = group;
    mark->toggleTemplate = dotToggle;
    mark->pageView = &pager;
    // The mark is hooked before InitPage, so that it is already listening when the page count and
    // first page are set.
    mark->HookPager();
    // An empty function stands in for the page callback, so the toggles follow the pager without
    // any script involved.
    pager.InitPage(*page, 3, 3, {});
    ASSERT_EQ(mark->toggleList.size(), 3u);
    EXPECT_TRUE(mark->toggleList[2]->IsOn());
    EXPECT_FALSE(mark->toggleList[0]->IsOn());
}

}  // namespace
}  // namespace TesselFramework
