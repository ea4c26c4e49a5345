// The table view whose content length follows its rows' own sizes.
#include <gtest/gtest.h>

#include "TableViewFixture.h"
#include "framework/ui/VariousTableView.h"
#include "framework/ui/VariousTableViewItem.h"

namespace TesselFramework {
namespace {

class VariousTableViewTest : public TableViewFixture {
protected:
    // A vertical list of 100 x 50 template cells, 3 lines in the window.
    VariousTableView& MakeTable() {
        Engine::ScrollRect& scroll = MakeScrollView(true);
        scroll.movementType = Engine::ScrollRect::MovementType::Elastic;
        table = scroll.GetSceneObject()->AddComponent<VariousTableView>();
        table->viewCount = 3;
        rowTemplate = MakeTemplate({100, 50});
        return *table;
    }
    void FinishFill() {
        for (int i = 0; i < 20 && table->co.IsRunning(); ++i) Step();
    }
    std::string Indexes() const {
        std::string out;
        for (const auto& row : table->listItem) out += (out.empty() ? "" : " ") + std::to_string(row->Index);
        return out;
    }

    VariousTableView* table = nullptr;
    Engine::SceneObject* rowTemplate = nullptr;
};

TEST_F(VariousTableViewTest, EveryRowIsFilledOncePerPlacement) {
    VariousTableView& t = MakeTable();
    t.InitVariousTableView(rowTemplate, 10, Fill());
    FinishFill();
    EXPECT_EQ(Calls(), "0 1 2");
    EXPECT_EQ(Indexes(), "0 1 2");
    ASSERT_NE(t.GetItem(0)->GetComponent<VariousTableViewItem>(), nullptr);
}

TEST_F(VariousTableViewTest, OverscrollPastTheTopCountsLinesFromTheStart) {
    VariousTableView& t = MakeTable();
    t.InitVariousTableView(rowTemplate, 10, Fill());
    FinishFill();
    Calls();
    // Dragged down past the top of the elastic view by more than a line: the
    // first lines' rows serve the following ones.
    Down(At(0, 90));
    Move(At(0, 70));
    Move(At(0, -340));
    const float y = content->GetAnchoredPosition().y;
    ASSERT_LT(y, -50.0f);
    const int line = static_cast<int>(-y / 50.0f);
    EXPECT_EQ(t.curScrollPerLineIndex, line);
    FinishFill();  // held: the content stays where it was dragged
    ASSERT_EQ(t.listItem.size(), 3u);
    for (const auto& row : t.listItem) {
        EXPECT_GE(row->Index, line);
        EXPECT_LT(row->Index, line + 3);
    }
    EXPECT_EQ(content->GetSceneObject()->GetChildren().size(), 3u);  // recycled, none made
    EXPECT_GT(t.lastPos.y, 1.0f);  // delivered as the scroll view gave it, past the end
    Up(At(0, -340));
}

TEST_F(VariousTableViewTest, TheContentLengthFollowsTheRowsLineByLine) {
    // Even entries are 80 high; lines without a live row count as the template's 50.
    RunLua(
        "function tall(row, i) calls[#calls + 1] = tostring(i) "
        "if i % 2 == 0 then Engine.RectTransform.Of(row).sizeDelta = Engine.Vector2.New(100, 80) end end");
    VariousTableView& t = MakeTable();
    t.cellHeightSpace = 4;
    t.InitVariousTableView(rowTemplate, 6, state.GetFunction("tall"));
    FinishFill();
    t.UpdateViewList(6);
    // Lines 0..2 live (80, 50, 80), lines 3..5 from the template (50 each), five gaps of 4.
    EXPECT_FLOAT_EQ(content->GetSize().y, 80 + 50 + 80 + 3 * 50 + 5 * 4);
    // Rows stay on the template's grid.
    EXPECT_EQ(t.GetLocalPositionByIndex(2).y, -108.0f);
}

TEST_F(VariousTableViewTest, UpdatingWithTheSameCountOnlyRefreshes) {
    VariousTableView& t = MakeTable();
    t.InitVariousTableView(rowTemplate, 10, Fill());
    FinishFill();
    ScrollContentTo({0, 60});
    FinishFill();
    Calls();
    t.UpdateViewList(10);
    EXPECT_EQ(Calls(), Indexes());  // every live row once again, in list order
    EXPECT_FLOAT_EQ(t.scrollRect->GetVerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(t.dataCount, 10);

    // A shorter list drops the surplus rows and refills from the top.
    t.UpdateViewList(2);
    FinishFill();
    EXPECT_EQ(t.listItem.size(), 2u);
    EXPECT_EQ(t.scrollRect->onValueChanged.GetListenerCount(), 1u);
}

}  // namespace
}  // namespace TesselFramework
