// A layout-group scroll view whose content length follows its items.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/ScrollViewCtrl.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Works the length out by hand at each step: the padding of 8 once, the height of each item, and 2
// between neighbours.
class ScrollViewCtrlTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A vertical 200 x 100 view; the group pads 5 above and 3 below, 2 between items.
        Engine::SceneObject* view = MakeRect("View", canvasObject, {0, 0}, {200, 100})->GetSceneObject();
        view->AddComponent<Engine::ScrollRect>()->horizontal = false;
        Engine::RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {200, 100});
        content = MakeRect("Content", viewport->GetSceneObject(), {0, 0}, {50, 50}, {0, 1}, {0, 1});
        auto* group = content->GetSceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
        // Left, right, top and bottom: the horizontal sum is 2 and the vertical sum 8, which is
        // what `paddingSize` reports.
        group->padding = {1, 1, 5, 3};
        group->spacing = 2;
        // The controller is added last, when the scroll direction, content and group padding it
        // works from are already set.
        ctrl = view->AddComponent<ScrollViewCtrl>();
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // Items start out on the canvas; AddItem is what moves them into the content.
    Engine::SceneObject* Item(const std::string& name, float height) {
        return MakeRect(name, canvasObject, {0, 0}, {200, height})->GetSceneObject();
    }
    // A removed item can still be a child until its pending destruction is carried out, so those
    // are left out.
    std::string ChildOrder() const {
        std::string names;
        for (const auto& child : content->GetSceneObject()->GetChildren())
            if (!child->IsDestroyPending()) names += child->GetName();
        return names;
    }
    float Length() const { return content->GetSize().y; }

    Engine::RectTransform* content = nullptr;
    ScrollViewCtrl* ctrl = nullptr;
};

TEST_F(ScrollViewCtrlTest, TheContentGrowsByEachItemAndItsSpacing) {
    EXPECT_FALSE(ctrl->Herizontal);
    EXPECT_EQ(ctrl->paddingSize, glm::vec2(2, 8));
    // The 50 x 50 given in SetUp is replaced: the width comes from the view, and an empty list has
    // length 0, without padding.
    EXPECT_EQ(content->GetSize(), glm::vec2(200, 0));
    ctrl->AddItem(*Item("a", 20));
    EXPECT_EQ(Length(), 28.0f);  // the first item pays for the padding
    ctrl->AddItem(*Item("b", 30));
    ctrl->AddItem(*Item("c", 10), 0);
    // 28, then 30 + 2 for "b" and 10 + 2 for "c", makes 72.
    EXPECT_EQ(Length(), 72.0f);
    EXPECT_EQ(ChildOrder(), "cab");
    // Inserting "c" at the front renumbers the keys, so each one equals its item's index again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ctrl->GetSortMap()->Get(ctrl->GetItem(i)), i);

    Engine::SceneObject* a = ctrl->GetItem(1);
    ctrl->RemoveItem(a);
    // Removing "a" takes off its 20 and one spacing of 2.
    EXPECT_EQ(Length(), 50.0f);
    EXPECT_EQ(ChildOrder(), "cb");
    EXPECT_TRUE(ctrl->GetSortMap()->Contains(a));  // its entry stays
    ctrl->RemoveItem(Item("stranger", 10));        // not in the list: ignored
    EXPECT_EQ(ctrl->GetItemCount(), 2);
    ctrl->RemoveLastItem();
    ctrl->RemoveLastItem();
    EXPECT_EQ(Length(), 0.0f);  // the last one takes the padding back
    ctrl->RemoveLastItem();     // empty: nothing

    ctrl->AddItem(*Item("d", 20));
    ctrl->AddItem(*Item("e", 20));
    ctrl->RemoveAllItems();
    EXPECT_EQ(Length(), 0.0f);
    EXPECT_EQ(ctrl->GetItemCount(), 0);
    EXPECT_EQ(ChildOrder(), "");
}

TEST_F(ScrollViewCtrlTest, RefreshOrdersByKeyHighestFirst) {
    for (const char* name : {"a", "b", "c", "d"}) ctrl->AddItem(*Item(name, 10));
    ctrl->RefreshScrollView();
    // Keys follow the order of adding, a 0 to d 3, so highest first reverses the list. The refresh
    // then renumbers the keys by new position, d 0 to a 3, so a second refresh with no key changed
    // would reverse it again.
    EXPECT_EQ(ChildOrder(), "dcba");
    // Scripts reorder by writing keys into the live map.
    RunLua("function reorder(c, top) c:GetSortMap():Set(top, 100) c:RefreshScrollView() end");
    state.GetFunction("reorder").Call(ctrl, ctrl->GetItem(2));  // "b"
    EXPECT_EQ(ChildOrder(), "bacd");                            // b 100, then a 3, c 1, d 0
    // The key of 100 does not last: after the refresh "b" is at index 0 and has key 0.
    EXPECT_EQ(ctrl->GetSortMap()->Get(ctrl->GetItem(0)), 0);
}

TEST_F(ScrollViewCtrlTest, ScrollingToAnItemMovesTheContentOverTime) {
    for (int i = 0; i < 6; ++i) ctrl->AddItem(*Item(std::to_string(i), 40));
    // K = 8 + 6 * 40 + 5 * 2 = 258, W = 100.
    const struct {
        int index;
        float target;
    } cases[] = {{3, 80.0f}, {-4, 0.0f}, {99, 158.0f}};
    // Indexes outside the list are clamped to the ends: -4 scrolls to 0 and 99 to K - W = 158. Six
    // steps of 0.1 outlast the 0.5 second move, so the content has arrived when it is checked.
    for (const auto& c : cases) {
        ctrl->ScrollToIndex(c.index, 0.5f);
        for (int i = 0; i < 6; ++i) Step(0.1);
        EXPECT_FLOAT_EQ(content->GetTransform()->GetLocalPosition().y, c.target) << c.index;
    }
}

TEST_F(ScrollViewCtrlTest, TheViewSizeSetsTheCrossLengthOfTheContent) {
    ctrl->AddItem(*Item("a", 20));
    RunLua("function resize(c) c:SetViewSize(Engine.Vector2.New(150, 80)) return c:GetViewSize() end");
    state.GetFunction("resize").Call(ctrl);
    EXPECT_EQ(ctrl->GetViewSize(), glm::vec2(150, 80));
    // The view scrolls vertically, so the new width reaches the content, while its length stays 20
    // + 8 whatever the view's height.
    EXPECT_EQ(content->GetSize(), glm::vec2(150, 28));
}

}  // namespace
}  // namespace TesselFramework
