#include "framework/ui/UI_InfiniteScroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "unit/engine/ui/UiFixture.h"

namespace TesselFramework {
namespace {

// A 400 x 400 scroll view at the canvas centre whose content lays out five
// 100-unit items in a row or column (sized by a fitter); the content's
// pivot is on its leading edge, so moving the content by `lead` puts the
// strip's centre on the scroll view's origin.
class InfiniteScrollTest : public UiFixture {
protected:
    static constexpr int kItems = 5;

    void Build(bool vertical, bool horizontal, int items = kItems) {
        Engine::RectTransform* view = MakeRect("Scroll", canvasObject, {0, 0}, {400, 400});
        scroll = view->GetSceneObject()->AddComponent<Engine::ScrollRect>();
        scroll->vertical = vertical;
        scroll->horizontal = horizontal;
        content = MakeRect("Content", view->GetSceneObject(), {0, 0}, {100, 100});
        content->SetPivot(vertical ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.5f));
        scroll->SetContent(content);
        auto* fitter = content->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>();
        if (vertical) {
            content->GetSceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
            fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        } else {
            content->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
            fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        }
        for (int i = 0; i < items; ++i) {
            Engine::RectTransform* item =
                MakeRect("Item" + std::to_string(i), content->GetSceneObject(), {0, 0}, {100, 100});
            auto* element = item->GetSceneObject()->AddComponent<Engine::LayoutElement>();
            element->preferredWidth = element->preferredHeight = 100.0f;
            rects.push_back(item);
        }
        lead = vertical ? glm::vec2(0, 250) : glm::vec2(-250, 0);
    }
    UI_InfiniteScroll* AddInfinite(bool initByUser = false) {
        auto* infinite = scroll->GetSceneObject()->AddComponent<UI_InfiniteScroll>();
        infinite->InitByUser = initByUser;
        Step();  // starts it; the scroll view takes in where its content is
        return infinite;
    }
    // Puts the content at lead + offset and lets the scroll view report it.
    void ScrollTo(glm::vec2 offset) {
        content->SetAnchoredPosition(lead + offset);
        Step();
    }
    std::vector<std::string> ChildOrder() const {
        std::vector<std::string> names;
        for (const auto& child : content->GetSceneObject()->GetChildren()) names.push_back(child->GetName());
        return names;
    }
    float Along(int item, int axis) const {
        return rects[static_cast<size_t>(item)]->GetAnchoredPosition()[axis];
    }
    int Errors(const std::string& text) {
        std::lock_guard lock(linesLock);
        int count = 0;
        for (const Line& line : lines) count += line.type == Engine::LogType::Error && line.text == text;
        return count;
    }

    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<Engine::RectTransform*> rects;
    glm::vec2 lead{0.0f};
};

TEST_F(InfiniteScrollTest, AVerticalStripWrapsItemsPastItsMarginsAndStopsTheLayout) {
    Build(true, false);
    AddInfinite();
    ScrollTo({0, 0});  // items at 200, 100, 0, -100, -200 in the view: none wraps
    EXPECT_EQ(scroll->movementType, Engine::ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(content->GetSceneObject()->GetComponent<Engine::VerticalLayoutGroup>()->IsEnabled());
    EXPECT_FALSE(content->GetSceneObject()->GetComponent<Engine::ContentSizeFitter>()->IsEnabled());
    const float top = Along(0, 1);

    ScrollTo({0, 150});  // item 0 exactly at margin 250 + threshold 100: stays
    EXPECT_FLOAT_EQ(Along(0, 1), top);
    ScrollTo({0, 151});  // past it: down a strip length, and the last child goes first
    EXPECT_FLOAT_EQ(Along(0, 1), top - 500.0f);
    EXPECT_EQ(ChildOrder(), (std::vector<std::string>{"Item4", "Item0", "Item1", "Item2", "Item3"}));

    ScrollTo({0, 0});  // item 0 is now at -300, past -250: back up, and the first child goes last
    EXPECT_FLOAT_EQ(Along(0, 1), top);
    EXPECT_EQ(ChildOrder(), (std::vector<std::string>{"Item0", "Item1", "Item2", "Item3", "Item4"}));
    ScrollTo({0, -50});  // item 4 exactly at -250: stays
    const float bottom = Along(4, 1);
    ScrollTo({0, -51});
    EXPECT_FLOAT_EQ(Along(4, 1), bottom + 500.0f);
}

TEST_F(InfiniteScrollTest, AHorizontalStripWrapsLeftPastTheRightMarginAndRightPastTheLeft) {
    Build(false, true);
    AddInfinite();
    ScrollTo({0, 0});
    const float first = Along(0, 0), last = Along(4, 0);
    ScrollTo({-51, 0});  // item 0 at -251
    EXPECT_FLOAT_EQ(Along(0, 0), first + 500.0f);
    ScrollTo({151 - 51, 0});  // item 4 at 300 in the view: not yet past 350
    EXPECT_FLOAT_EQ(Along(4, 0), last);
    ScrollTo({151, 0});
    EXPECT_FLOAT_EQ(Along(4, 0), last - 500.0f);
}

TEST_F(InfiniteScrollTest, WrapsNothingWithoutInitOrWithFewerThanTwoItems) {
    struct Case {
        const char* name;
        bool initByUser;
        int items;
    };
    for (const Case& c : {Case{"init left to the owner", true, kItems}, Case{"a single item", false, 1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rects.clear();
        Build(true, false, c.items);
        AddInfinite(c.initByUser);
        ScrollTo({0, 0});
        const float top = Along(0, 1);
        ScrollTo({0, 400});
        EXPECT_FLOAT_EQ(Along(0, 1), top);
        EXPECT_TRUE(content->GetSceneObject()->GetComponent<Engine::VerticalLayoutGroup>()->IsEnabled());
    }
}

TEST_F(InfiniteScrollTest, ScrollingBothWaysIsReportedOnceAndBothAxesWrap) {
    Build(true, true);
    AddInfinite();
    ScrollTo({0, 0});
    EXPECT_EQ(Errors("UI_InfiniteScroll doesn't support scrolling in both directions, plase choose one"), 1);
    // The vertical pitch is 100, the horizontal one 0: only the vertical wrap moves anything.
    const float top = Along(0, 1);
    ScrollTo({0, 151});
    EXPECT_FLOAT_EQ(Along(0, 1), top - 500.0f);
    EXPECT_EQ(Errors("UI_InfiniteScroll doesn't support scrolling in both directions, plase choose one"), 1);
}

TEST_F(InfiniteScrollTest, WithoutAScrollViewItLogsAndStaysInert) {
    Engine::RectTransform* plain = MakeRect("Plain", canvasObject, {0, 0}, {100, 100});
    auto* infinite = plain->GetSceneObject()->AddComponent<UI_InfiniteScroll>();
    Step();
    EXPECT_EQ(Errors("UI_InfiniteScroll => No ScrollRect component found"), 1);
    infinite->OnScroll({0, 0});  // nothing bound: no items, nothing to do
}

}  // namespace
}  // namespace TesselFramework
