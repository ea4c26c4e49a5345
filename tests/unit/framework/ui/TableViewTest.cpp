// The fixed-size table view: grid geometry, the one-row-per-frame fill,
// recycling while scrolling, data changes and the scroll-end report.
#include <gtest/gtest.h>

#include "TableViewFixture.h"
#include "engine/core/Transform.h"
#include "framework/ui/TableView.h"
#include "framework/ui/TableViewItem.h"

namespace TesselFramework {
namespace {

class TableViewTest : public TableViewFixture {
protected:
    // A vertical table of 100 x 50 cells, one per line, 3 lines in the window.
    TableView& MakeTable(bool vertical = true) {
        Engine::ScrollRect& scroll = MakeScrollView(vertical);
        table = scroll.GetSceneObject()->AddComponent<TableView>();
        table->arrangement = vertical ? Arrangement::Vertical : Arrangement::Horizontal;
        table->viewCount = 3;
        rowTemplate = MakeTemplate({100, 50});
        return *table;
    }
    // Runs frames until the fill routine has ended.
    void FinishFill() {
        for (int i = 0; i < 20 && table->co.IsRunning(); ++i) Step();
    }
    std::size_t RowObjects() const { return content->GetSceneObject()->GetChildren().size(); }
    std::string Indexes() const {
        std::string out;
        for (const auto& row : table->listItem) out += (out.empty() ? "" : " ") + std::to_string(row->Index);
        return out;
    }
    bool ErrorLogged(const std::string& text) {
        for (const Line& line : lines)
            if (line.type == Engine::LogType::Error && line.text == text) return true;
        return false;
    }

    TableView* table = nullptr;
    Engine::SceneObject* rowTemplate = nullptr;
};

TEST_F(TableViewTest, CellsAndContentFollowTheGrid) {
    struct Case {
        Arrangement arrangement;
        int index;
        glm::vec3 position;
        glm::vec2 contentSize;
        glm::vec2 anchor;
    };
    // 100 x 50 cells, 3 per line, gaps 10 and 5, margins 7 and 3, 10 entries (4 lines).
    // offx = (300 - 100) * -0.5 = -100; offy = (200 - 50) * 0.5 = 75.
    const Case cases[] = {
        {Arrangement::Vertical, 4, {-100 + 110 + 7, -55 - 3, 0}, {300, 50 * 4 + 5 * 3}, {0.5f, 1}},
        {Arrangement::Vertical, 9, {-100 + 7, -55 * 3 - 3, 0}, {300, 215}, {0.5f, 1}},
        {Arrangement::Horizontal, 4, {110 + 7, 75 - 55 - 3, 0}, {100 * 4 + 10 * 3, 200}, {0, 0.5f}},
        {Arrangement::Horizontal, 2, {7, 75 - 110 - 3, 0}, {430, 200}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        TableView& t = MakeTable(c.arrangement == Arrangement::Vertical);
        t.maxPerLine = 3;
        t.cellWidthSpace = 10;
        t.cellHeightSpace = 5;
        t.marginLeft = 7;
        t.marginTop = 3;
        t.InitTableView(rowTemplate, 10, Fill());
        EXPECT_EQ(t.GetLocalPositionByIndex(c.index), c.position) << c.index;
        EXPECT_EQ(content->GetSize(), c.contentSize);
        EXPECT_EQ(content->GetAnchorMin(), c.anchor);
        EXPECT_EQ(content->GetPivot(), c.anchor);
        EXPECT_EQ(content->GetAnchoredPosition(), glm::vec2(0, 0));
        // The first row sits in its cell, anchored like the content.
        const Engine::SceneObject* row = t.GetItem(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetTransform()->GetLocalPosition(), t.GetLocalPositionByIndex(0));
        EXPECT_EQ(row->GetComponent<Engine::RectTransform>()->GetPivot(), c.anchor);
    }
}

TEST_F(TableViewTest, OtherArrangementsHaveNoGeometry) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 10, Fill());
    t.arrangement = static_cast<Arrangement>(7);
    EXPECT_EQ(t.GetLocalPositionByIndex(4), glm::vec3(0));
    EXPECT_EQ(t.GetScrollPosition(), 0.0f);
}

TEST_F(TableViewTest, RowsAreMadeOnePerFrameAndTheFirstIsFilledAgainAtTheEnd) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 10, Fill());
    EXPECT_EQ(t.viewMaxCount, 3);
    EXPECT_EQ(Calls(), "0");
    Step();
    EXPECT_EQ(Calls(), "1");
    Step();
    EXPECT_EQ(Calls(), "2");
    Step();
    EXPECT_EQ(Calls(), "0");  // the fill's last step places the first row again
    EXPECT_FALSE(t.co.IsRunning());
    EXPECT_EQ(Indexes(), "0 1 2");
    EXPECT_EQ(RowObjects(), 3u);
    EXPECT_EQ(content->GetSize().y, 500.0f);
    for (const auto& row : t.listItem) {
        EXPECT_TRUE(row->GetSceneObject()->IsActiveInHierarchy());
        EXPECT_EQ(row->GetSceneObject()->GetTransform()->GetLocalPosition().y, -50.0f * row->Index);
    }
    EXPECT_EQ(Eval("rows[1] == Engine.SceneObject.Find('List'):GetComponent('TableView'):GetItem(1)"),
              "true");
}

TEST_F(TableViewTest, ScrollingWithinALineDoesNothingAndNewLinesReuseThePool) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 10, Fill());
    FinishFill();
    Calls();
    ScrollContentTo({0, 49});  // still line 0
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(t.curScrollPerLineIndex, 0);

    const Engine::SceneObject* showingZero = t.GetItem(0);
    ScrollContentTo({0, 120});  // line 2: window 2..4
    EXPECT_EQ(t.curScrollPerLineIndex, 2);
    EXPECT_EQ(Calls(), "3");
    EXPECT_EQ(t.unUseItem.size(), 1u);
    EXPECT_EQ(t.unUseItem.front()->Index, -1);
    EXPECT_EQ(t.unUseItem.front()->GetSceneObject(), showingZero);  // pooled rows stay where they were
    FinishFill();
    EXPECT_EQ(Indexes(), "2 3 4");
    EXPECT_EQ(RowObjects(), 3u);  // nothing new was made
    EXPECT_EQ(Calls(), "4 2");

    ScrollContentTo({0, 5000});  // clamped to the last full view: (500 - 200) / 50 = line 6
    EXPECT_EQ(t.curScrollPerLineIndex, 6);
    EXPECT_FLOAT_EQ(t.lastPos.y, 0.0f);
}

TEST_F(TableViewTest, AddingAndDeletingEntries) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 10, Fill());
    FinishFill();
    Calls();
    // The last entry is off screen: only the count changes.
    t.AddItem(10);
    EXPECT_EQ(t.dataCount, 11);
    EXPECT_EQ(Calls(), "");
    t.AddItem(12);  // beyond the count: ignored
    t.DelItem(11);
    EXPECT_EQ(t.dataCount, 11);

    // A longer list than the rows: the deleted row is pooled and the gap refilled.
    Engine::SceneObject* deleted = t.GetItem(1);
    t.DelItem(1);
    EXPECT_EQ(t.dataCount, 10);
    EXPECT_TRUE(deleted->IsActiveInHierarchy());
    EXPECT_FALSE(deleted->IsDestroyPending());
    EXPECT_EQ(Calls(), "2");
    EXPECT_EQ(Indexes(), "0 1 2");
    // The row that moved up sits in its new cell.
    EXPECT_EQ(t.GetItem(1)->GetTransform()->GetLocalPosition(), t.GetLocalPositionByIndex(1));
}

TEST_F(TableViewTest, DeletingFromAFullyShownListDestroysTheRow) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 3, Fill());
    FinishFill();
    Calls();
    Engine::SceneObject* deleted = t.GetItem(1);
    t.DelItem(1);
    EXPECT_TRUE(deleted->IsDestroyPending());
    EXPECT_TRUE(t.unUseItem.empty());
    EXPECT_EQ(Indexes(), "0 1");
    Calls();
    // The last entry is on screen: inserting shifts the rows and fills the new one.
    t.AddItem(0);
    EXPECT_EQ(t.dataCount, 3);
    EXPECT_EQ(Calls(), "0");
    EXPECT_EQ(Indexes(), "1 2 0");
}

TEST_F(TableViewTest, UpdatingAndReloadingTheList) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 2, Fill());
    FinishFill();
    Calls();
    // Growing while the list was shorter than the window refills from the top.
    t.UpdateViewList(6);
    FinishFill();
    EXPECT_EQ(Indexes(), "0 1 2");
    EXPECT_EQ(content->GetSize().y, 300.0f);
    Calls();
    // Shrinking at or above the window only refreshes the rows.
    t.UpdateViewList(4);
    EXPECT_EQ(Calls(), "0 1 2");
    EXPECT_EQ(t.dataCount, 4);
    // Shrinking below the window destroys the surplus rows.
    t.UpdateViewList(1);
    // The last old - count rows go (here all three) and the fill starts over.
    EXPECT_EQ(Indexes(), "0");
    EXPECT_EQ(RowObjects(), 4u);  // destroyed at the frame's end
    Step();
    EXPECT_EQ(RowObjects(), 1u);
    EXPECT_EQ(content->GetSize().y, 50.0f);
    Calls();

    t.ReLoad(5);
    EXPECT_EQ(Calls(), "0");
    FinishFill();
    Step();
    EXPECT_EQ(Indexes(), "0 1 2");
    EXPECT_EQ(RowObjects(), 3u);
    EXPECT_EQ(t.scrollRect->onValueChanged.GetListenerCount(), 1u);
}

TEST_F(TableViewTest, MissingPartsAreLoggedAndNothingHappens) {
    struct Case {
        const char* message;
        void (*spoil)(TableView&, Engine::SceneObject*&);
    };
    const Case cases[] = {
        {"content null", [](TableView& t, Engine::SceneObject*&) { t.content = nullptr; }},
        {"scrollRect null", [](TableView& t, Engine::SceneObject*&) { t.scrollRect = nullptr; }},
        {"itemTemplate null", [](TableView&, Engine::SceneObject*& row) { row = nullptr; }},
    };
    for (const Case& c : cases) {
        TableView& t = MakeTable();
        lines.clear();
        c.spoil(t, rowTemplate);
        t.InitTableView(rowTemplate, 5, Fill());
        EXPECT_TRUE(ErrorLogged(c.message)) << c.message;
        EXPECT_EQ(t.dataCount, 0) << c.message;
        EXPECT_EQ(Calls(), "") << c.message;
    }
    TableView& t = MakeTable();
    t.InitList(0);
    t.InitTableView(rowTemplate, 0, Fill());
    EXPECT_EQ(RowObjects(), 0u);
    EXPECT_FALSE(t.scrollRect->onValueChanged.GetListenerCount());
}

TEST_F(TableViewTest, RowPositionsOutOfRangeGiveNothing) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 2, Fill());
    FinishFill();
    Calls();
    EXPECT_EQ(t.GetItem(-1), nullptr);
    EXPECT_EQ(t.GetItem(2), nullptr);
    t.ReloadData(-1);
    t.ReloadData(2);
    EXPECT_EQ(Calls(), "");
    t.ReloadData(1);
    EXPECT_EQ(Calls(), "1");
    EXPECT_EQ(t.IndexOf(t.GetItem(1)), 1);
    EXPECT_EQ(t.IndexOf(rowTemplate), -1);
    EXPECT_EQ(t.IndexOf(nullptr), -1);
}

TEST_F(TableViewTest, TheEndOfEachDragIsReportedOnceTheViewRests) {
    TableView& t = MakeTable();
    t.InitTableView(rowTemplate, 10, Fill());
    FinishFill();
    RunLua("ends = {} function ended(p) ends[#ends + 1] = string.format('%.2f', p.y) end");
    t.SetScrollEndEvent(state.GetFunction("ended"));
    // Dragging down at the top of a clamped view moves nothing: reported at the first check after.
    Down(At(0, 0));
    Move(At(0, -20));
    Move(At(0, -40));
    Up(At(0, -40));
    Step();
    EXPECT_EQ(Eval("#ends"), "1");
    Step();
    EXPECT_EQ(Eval("#ends"), "1");

    // A drag up that moves the content 100 (of the 300 it can move).
    Down(At(0, 0));
    Move(At(0, 20));
    Move(At(0, 120));
    Up(At(0, 120));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Eval("#ends"), "2");
    EXPECT_EQ(Eval("ends[2]"), "0.67");
    EXPECT_FALSE(t.needDetectDrag);
}

TEST_F(TableViewTest, AScriptMayReloadFromInsideItsFillCallback) {
    TableView& t = MakeTable();
    rowTemplate->SetActive(true);
    RunLua(
        "reloads = 0 "
        "function refill(row, i) calls[#calls + 1] = tostring(i) "
        "if reloads == 0 and i == 1 then reloads = 1 "
        "Engine.SceneObject.Find('List'):GetComponent('TableView'):ReLoad(4) end end");
    t.InitTableView(rowTemplate, 10, state.GetFunction("refill"));
    FinishFill();
    // The reload superseded the running fill, which ended quietly.
    EXPECT_EQ(Calls(), "0 1 0 1 2 0");
    EXPECT_EQ(t.dataCount, 4);
    EXPECT_EQ(Indexes(), "0 1 2");
    Step();
    EXPECT_EQ(RowObjects(), 3u);
}

TEST_F(TableViewTest, ScriptsDriveTheTableThroughItsBindings) {
    MakeTable(false);
    rowTemplate->SetActive(true);  // so the script finds it by name
    RunLua(
        "local t = Engine.SceneObject.Find('List'):GetComponent('TableView') "
        "t.maxPerLine = 2 t.cellWidthSpace = 4 "
        "t:InitTableView(Engine.SceneObject.Find('Row'), 7, fill) "
        "tv = t");
    ExpectAll({{"tv.arrangement", "0"},
               {"tv.dataCount", "7"},
               {"tv.viewMaxCount", "6"},
               {"tv.cellWidth", "100"},
               {"tv:GetLocalPositionByIndex(5).x", "208"},
               {"tv:GetItem(0):GetComponent('TableViewItem').Index", "0"},
               {"tv:IndexOf(tv:GetItem(0))", "0"},
               {"tv:GetScrollPosition()", "0"},
               {"tv.content == Engine.RectTransform.Of(Engine.SceneObject.Find('Content'))", "true"}});
    EXPECT_EQ(Calls(), "0");
}

}  // namespace
}  // namespace TesselFramework
