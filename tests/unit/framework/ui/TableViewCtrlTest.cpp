// The single-line table view that reuses a ring of cells.
#include <gtest/gtest.h>

#include "TableViewFixture.h"
#include "engine/core/Transform.h"
#include "framework/ui/TableViewCtrl.h"

namespace TesselFramework {
namespace {

// A vertical 300 x 200 view of 100 x 50 cells: ceil(200 / 50) = 4 fit, so 5 are kept.
class TableViewCtrlTest : public TableViewFixture {
protected:
    TableViewCtrl& MakeCtrl(int count, bool vertical = true) {
        Engine::ScrollRect& scroll = MakeScrollView(vertical);
        // Pivots at the top centre, so the content's local position is its scroll offset.
        scroll.GetViewport()->SetPivot({0.5f, 1.0f});
        content->SetAnchorMin({0.5f, 1.0f});
        content->SetAnchorMax({0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        ctrl = scroll.GetSceneObject()->AddComponent<TableViewCtrl>();
        ctrl->Init();
        ctrl->SetCellObject(MakeTemplate({100, 50}));
        ctrl->SetCellUpdateFunc(Fill());
        ctrl->SetNumberOfCellsInTableView(count);
        ctrl->ReloadData();
        return *ctrl;
    }
    glm::vec3 ContentPosition() const {
        return content->GetSceneObject()->GetTransform()->GetLocalPosition();
    }

    TableViewCtrl* ctrl = nullptr;
};

TEST_F(TableViewCtrlTest, KeepsAsManyCellsAsFitPlusOne) {
    struct Case {
        int count;
        bool vertical;
        std::size_t cells;
        glm::vec2 contentSize;
    };
    const Case cases[] = {
        {3, true, 3, {300, 150}},
        {100, true, 5, {300, 5000}},
        {100, false, 4, {10000, 200}},  // ceil(300 / 100) = 3 fit
        {0, true, 0, {300, 0}},
    };
    for (const Case& c : cases) {
        TableViewCtrl& t = MakeCtrl(c.count, c.vertical);
        EXPECT_EQ(t.itemList.size(), c.cells) << c.count;
        EXPECT_EQ(t.Herizontal, !c.vertical);
        EXPECT_EQ(content->GetSize(), c.contentSize) << c.count;
        EXPECT_TRUE(t.haveLoadData);
    }
    EXPECT_EQ(Calls(), "0 1 2 0 1 2 3 4 0 1 2 3");
}

TEST_F(TableViewCtrlTest, MovingTheContentReusesTheRingAndFillsOnlyChangedCells) {
    TableViewCtrl& t = MakeCtrl(100);
    EXPECT_EQ(Calls(), "0 1 2 3 4");
    EXPECT_EQ(t.itemList[3]->GetTransform()->GetLocalPosition(), glm::vec3(0, -150, 0));
    ScrollContentTo({0, 30});  // b = 1: cells 0..4 again, nothing to fill
    EXPECT_EQ(Calls(), "");
    ScrollContentTo({0, 120});  // b = 3: cells 2..6, the ring's slots 0 and 1 take 5 and 6
    EXPECT_EQ(Calls(), "5 6");
    EXPECT_EQ(t.cellShowStartIndex, 2);
    EXPECT_EQ(t.cellShowEndIndex, 6);
    EXPECT_EQ(t.GetItemOfIndex(t.itemList[0].Get()), 5);
    EXPECT_EQ(t.itemList[1]->GetTransform()->GetLocalPosition(), glm::vec3(0, -300, 0));
    EXPECT_EQ(t.GetItemOfIndex(content->GetSceneObject()), -1);
    EXPECT_EQ(t.GetContentOffset(), 120.0f);
    ScrollContentTo({0, 4800});  // the end: the last five cells
    EXPECT_EQ(t.cellShowStartIndex, 95);
    EXPECT_EQ(t.cellShowEndIndex, 99);

    // Reloading with fewer entries shrinks the ring and refills every cell.
    content->SetAnchoredPosition({0, 0});
    t.SetNumberOfCellsInTableView(2);
    Calls();
    t.ReloadData();
    EXPECT_EQ(Calls(), "0 1");
    Step();
    EXPECT_EQ(content->GetSceneObject()->GetChildren().size(), 2u);
}

TEST_F(TableViewCtrlTest, ScrollingToAnIndexStopsWhereTheContentEnds) {
    RunLua("done = {} function finished(i) done[#done + 1] = tostring(i) end");
    struct Case {
        int count;
        int index;
        float y;
        const char* reported;
    };
    const Case cases[] = {
        {100, 10, 500, "10"},   {100, 99, 5000 - 200, "99"},  // the last cell ends at the view's end
        {100, 500, 4800, "99"}, {100, -3, 0, "0"},           {3, 2, 0, "2"},  // shorter than the view
    };
    for (const Case& c : cases) {
        TableViewCtrl& t = MakeCtrl(c.count);
        RunLua("done = {}");
        t.ScrollToIndex(c.index, 0.0f, state.GetFunction("finished"));
        EXPECT_EQ(ContentPosition().y, c.y) << c.index;
        EXPECT_EQ(Eval("table.concat(done, ' ')"), c.reported);
    }
}

TEST_F(TableViewCtrlTest, AnAnimatedScrollReportsWhenItArrives) {
    RunLua("done = {} function finished(i) done[#done + 1] = tostring(i) end");
    TableViewCtrl& t = MakeCtrl(100);
    RunLua(
        "local c = Engine.SceneObject.Find('List'):GetComponent('TableViewCtrl') "
        "c:ScrollToIndex(20, 1, finished)");
    Step(0.5);
    EXPECT_GT(ContentPosition().y, 0.0f);
    EXPECT_LT(ContentPosition().y, 1000.0f);
    EXPECT_EQ(Eval("#done"), "0");
    for (int i = 0; i < 6; ++i) Step(0.2);
    EXPECT_EQ(ContentPosition().y, 1000.0f);
    EXPECT_EQ(Eval("table.concat(done, ' ')"), "20");
    EXPECT_EQ(t.cellShowStartIndex, 19);  // the cells followed the move
}

}  // namespace
}  // namespace TesselFramework
