// A scroll view laying out its own items with gaps, scrolling smoothly to them.
#include <gtest/gtest.h>

#include "engine/assets/Font.h"
#include "engine/host/FileBytes.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/ListView.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Builds lists over scroll views and reads back where their items were laid out. In a vertical
// list, scroll position 1 is the top and 0 the bottom.
class ListViewTest : public UiFixture, protected ScriptProbe {
protected:
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // A 200 x 300 scroll view at the canvas centre with a content rect.
    ListView& MakeList(bool vertical, float paddingTop = 0, float paddingLeft = 0) {
        Engine::SceneObject* view = MakeImage("List", canvasObject, {0, 0}, {200, 300});
        auto* scroll = view->AddComponent<Engine::ScrollRect>();
        // Just one axis is turned on, and the list takes its direction from that.
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        scroll->SetContent(MakeRect("Content", view, {0, 0}, {200, 300}));
        auto* list = view->AddComponent<ListView>();
        list->paddingTop = paddingTop;
        list->paddingLeft = paddingLeft;
        return *list;
    }
    Engine::SceneObject* Item(glm::vec2 size) {
        return MakeRect("Item", canvasObject, {0, 0}, size)->GetSceneObject();
    }
    // Hides UiFixture::At, hence the qualified calls for pointer positions.
    static glm::vec2 At(const ListView& list, int i) {
        return list.GetItem(i)->GetComponent<Engine::RectTransform>()->GetAnchoredPosition();
    }
};

TEST_F(ListViewTest, ItemsFollowEachOtherWithAGapAndRemovalClosesIt) {
    struct Case {
        bool vertical;
        glm::vec2 second;        // where the second item goes
        glm::vec2 afterRemoval;  // where it goes when the first is removed
        glm::vec2 contentSize;   // after the two adds
    };
    // Items are 50 and 30 long along the axis; gaps 10 (vertical) and 7 (horizontal).
    for (const Case& c :
         {Case{true, {4, -60}, {4, -10}, {200, 100}}, Case{false, {57, -10}, {7, -10}, {94, 300}}}) {
        // The padding along the axis is the gap after an item; the other one shifts items
        // sideways. Vertical: the second item starts at 50 + 10 = 60 and the length is 60 + 30 +
        // 10 = 100. Horizontal: it starts at 50 + 7 = 57 and the length is 57 + 30 + 7 = 94.
        ListView& list = MakeList(c.vertical, c.vertical ? 10.0f : 10.0f, c.vertical ? 4.0f : 7.0f);
        EXPECT_EQ(list.GetOrentation(), c.vertical ? Orentation::Vertical : Orentation::Horizontal);
        EXPECT_EQ(list.content->GetPivot(), glm::vec2(0, 1));
        Engine::SceneObject* first = Item(c.vertical ? glm::vec2(120, 50) : glm::vec2(50, 120));
        list.AddItem(*first);
        list.AddItem(*Item(c.vertical ? glm::vec2(120, 30) : glm::vec2(30, 120)));
        EXPECT_EQ(first->GetParent(), list.content->GetSceneObject());
        EXPECT_EQ(At(list, 0), c.vertical ? glm::vec2(4, 0) : glm::vec2(0, -10));
        EXPECT_EQ(At(list, 1), c.second);
        EXPECT_EQ(list.content->GetSizeDelta(), c.contentSize);

        // Removal takes off the item's length of 50 and leaves its gap: in the vertical case the
        // second item moves from -60 to -10 and the length falls from 100 to 50, in the horizontal
        // one from 94 to 44.
        list.RemoveItem(0);
        list.RemoveItem(5);  // ignored
        EXPECT_EQ(list.GetLength(), 1);
        EXPECT_EQ(At(list, 0), c.afterRemoval);
        EXPECT_EQ(list.contentSize, c.vertical ? 50.0f : 44.0f);
        EXPECT_EQ(list.GetItem(1), nullptr);
        EXPECT_EQ(list.GetItem(-1), nullptr);
        // The removed object is destroyed with a delay, so first can still be wrapped here; after
        // the next frame the Ref reads as null.
        const Engine::Ref<Engine::SceneObject> removed = first;
        Step();
        EXPECT_EQ(removed, nullptr);
        // The closing move is a tween to where the item already is.
        Step(0.6);
        EXPECT_EQ(At(list, 0), c.afterRemoval);

        list.ResetList();
        EXPECT_EQ(list.GetLength(), 0);
        EXPECT_EQ(list.contentSize, 0.0f);
    }
}

TEST_F(ListViewTest, TextItemsTakeTheirLabelsPreferredLength) {
    ListView& list = MakeList(true, 0, 6);
    Engine::SceneObject* item = Item({100, 10});
    auto* label = item->AddComponent<Engine::Text>();
    label->SetFont(Engine::Font::FromBytes(
        "DejaVuSans", Engine::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    label->SetText("one line");
    list.AddTextItem(*item);
    // With no height the comparisons below would hold without proving anything. The item's width
    // becomes 100 less the left padding of 6.
    ASSERT_GT(label->GetPreferredHeight(), 0.0f);
    EXPECT_EQ(item->GetComponent<Engine::RectTransform>()->GetSizeDelta(),
              glm::vec2(94, label->GetPreferredHeight()));
    EXPECT_EQ(list.contentSize, label->GetPreferredHeight());
    list.AddTextItem(*Item({100, 10}));  // no label: ignored
    EXPECT_EQ(list.GetLength(), 1);
}

TEST_F(ListViewTest, ScrollingToAnItemGlidesThereAndADragAbandonsIt) {
    ListView& list = MakeList(true, 10);
    for (int i = 0; i < 3; ++i) list.AddItem(*Item({200, 200}));
    const struct {
        int index;
        float target;
    } cases[] = {{2, 0.0f}, {0, 1.0f}, {1, 0.5f}};
    // For n items, index i aims at 1 - i / (n - 1) in a vertical list: with three, 1, 0.5 and 0.
    // The field is called targethorizontal on both axes.
    for (const auto& c : cases) {
        list.ScrollToIndex(c.index);
        EXPECT_FLOAT_EQ(list.targethorizontal, c.target) << c.index;
    }
    list.ScrollToIndex(3);  // ignored
    EXPECT_FLOAT_EQ(list.targethorizontal, 0.5f);

    list.ScrollToPosition(1.0f);
    list.ScrollToBottom();
    EXPECT_FALSE(list.smootEnd);
    Step(0.1);
    EXPECT_GT(list.GetScrollPosition(), 0.0f);
    EXPECT_LT(list.GetScrollPosition(), 1.0f);
    for (int i = 0; i < 5 && !list.smootEnd; ++i) Step(0.1);
    EXPECT_TRUE(list.smootEnd);
    EXPECT_NEAR(list.GetScrollPosition(), 0.0f, 1e-4f);

    list.ScrollToTop();
    // The drag begins while the glide to the top is still under way. It ends that glide, which is
    // not taken up again on release.
    Down(UiFixture::At(0, 0));
    Move(UiFixture::At(0, 40));
    EXPECT_TRUE(list.isDrag);
    Up(UiFixture::At(0, 40));
    EXPECT_FALSE(list.isDrag);
    EXPECT_TRUE(list.smootEnd);
}

TEST_F(ListViewTest, AOneItemListScrollsToItsStart) {
    for (const bool vertical : {true, false}) {
        ListView& list = MakeList(vertical);
        list.AddItem(*Item({40, 40}));
        // With one item, i / (n - 1) would divide zero by zero, so the target is the start of the
        // list: 1 at the top, 0 at the left.
        list.ScrollToIndex(0);
        EXPECT_EQ(list.targethorizontal, vertical ? 1.0f : 0.0f);
    }
}

TEST_F(ListViewTest, CenteringPacksAShortListInTheMiddle) {
    ListView& list = MakeList(true, 10);
    list.AddItem(*Item({50, 40}));
    list.AddItem(*Item({50, 60}));  // contentSize 120 of a 300 view
    // The free space is 300 - 120 = 180, and half of it puts the first item at -90. The second
    // follows at -90 - 40 = -130, with no gap.
    list.CenterElements();
    EXPECT_EQ(list.scrollRect->movementType, Engine::ScrollRect::MovementType::Clamped);
    EXPECT_EQ(list.content->GetSizeDelta().y, 300.0f);
    EXPECT_EQ(At(list, 0).y, -90.0f);
    EXPECT_EQ(At(list, 1).y, -130.0f);

    ListView& longList = MakeList(true, 10);
    for (int i = 0; i < 3; ++i) longList.AddItem(*Item({50, 100}));
    // 300 of items and 30 of gaps exceed the view, so nothing moves: item 2 stays at -2 * 110 =
    // -220.
    longList.CenterElements();
    EXPECT_EQ(longList.scrollRect->movementType, Engine::ScrollRect::MovementType::Elastic);
    EXPECT_EQ(At(longList, 2).y, -220.0f);
}

TEST_F(ListViewTest, ScriptsFillAndReadTheList) {
    ListView& list = MakeList(true);
    RunLua("function give(l, i) list, item = l, i end");
    state.GetFunction("give").Call(&list, Item({10, 25}));
    // The padding has to be set before AddItem, which works it into the length: 25 + 5 = 30.
    RunLua("list.paddingTop = 5; list:AddItem(item)");
    ExpectAll({{"list:GetLength()", "1"},
               {"list:GetItem(0) == item", "true"},
               {"list:GetItem(1)", "nil"},
               {"list.paddingTop", "5"},
               {"list.smooting", "2"}});
    EXPECT_EQ(list.contentSize, 30.0f);
}

}  // namespace
}  // namespace TesselFramework
