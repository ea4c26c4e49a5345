/*
 * Runs a recycling scroll view with real layout, pointer input and Lua, then checks which cells
 * exist, where they stand and what their pool holds. `SetUp` publishes the template and the Lua
 * functions, `Build` assembles a view for one layout, and a refill then takes cells from the pool
 * and has the script fill them. Since filling a cell names it after its index, tests compare the
 * content's children and the recorded calls with plain index ranges. The pool is reached through a
 * shared registry, so the counts of objects in use and waiting show whether cells are reused. The
 * closing test uses the array data source alone, without a view.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/CellDataSource.h"
#include "framework/ui/CellPoolRegistry.h"
#include "framework/ui/HorizontalCellRecyclingView.h"
#include "framework/ui/PoolObject.h"
#include "framework/ui/VerticalCellRecyclingView.h"
#include "unit/framework/resources/ResourceFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Serves as the resource key, as the key of the pool and as the name a cell bears until something
// fills it.
constexpr const char* kCell = "ui/Cell.template";

enum class Layout { Vertical, Reversed, Horizontal, Grid };

// A 300 x 300 recycling view at the centre of an overlay canvas (screen
// 1280 x 720), its cells copies of a 100 x 40 template published in a
// bundle, set up and filled by a Lua script: `fill` names each cell after
// its index (with the prefix `tag`) and records the indexes it is given.
class RecyclingViewTest : public ResourceFixture, protected ScriptProbe {
protected:
    // The base fixture goes first because it provides the engine and the resources used below. The
    // template's preferred size of 100 x 40 is what the layout groups work with, and the line
    // counts in the tests follow from it.
    void SetUp() override {
        ResourceFixture::SetUp();
        Open({{.name = "cells", .keys = {kCell}, .contents = {{kCell, R"({"name": "Cell", "components": [
                   {"class": "RectTransform", "sizeDelta": [100, 40]},
                   {"class": "LayoutElement", "preferredWidth": 100, "preferredHeight": 40}]})"}}}});
        Engine::SceneObject* canvas = engine->CreateSceneObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        engine->CreateSceneObject("EventSystem")->AddComponent<Engine::EventSystem>();
        list = engine->CreateSceneObject("List", canvas);
        list->AddComponent<Engine::RectTransform>()->SetSizeDelta({300, 300});
        // The cells have no graphic of their own, so this image is what the raycaster hits when a
        // test presses inside the view.
        list->AddComponent<Engine::Image>();
        // The functions and the tables `calls` and `tag` are Lua globals, so tests can read and
        // change them between steps. `setup` sets the function on the data source the view already
        // has; it does not make a new one.
        RunLua(
            "calls = {} tag = ''\n"
            "function fill(cell, i) cell.sceneObject.name = tag .. i; calls[#calls + 1] = tostring(i) end\n"
            "function setup(view, template, count)\n"
            "  local source = TesselFramework.CellTemplateSource.New()\n"
            "  source:SetTemplateName(template)\n"
            "  view.templateSource = source\n"
            "  view.dataSource.luaFunc = fill\n"
            "  view.totalCount = count\n"
            "end\n");
    }
    // The Lua state goes first, because its values refer to views and cells that belong to the
    // engine below it.
    void TearDown() override {
        state.Dispose();
        ResourceFixture::TearDown();
    }

    // Puts the view on the shared `list` object, so a test calls this once. It leaves the view
    // configured but without cells, so a test's first refill accounts for all the fill calls
    // recorded. Passing another template key gives a view whose cells cannot be made.
    CellRecyclingView& Build(Layout layout, int count, const char* cellTemplate = kCell) {
        const bool horizontal = layout == Layout::Horizontal;
        CellRecyclingView* built = nullptr;
        if (horizontal)
            built = list->AddComponent<HorizontalCellRecyclingView>();
        else
            built = list->AddComponent<VerticalCellRecyclingView>();
        view = built;
        Engine::SceneObject* contentObject = engine->CreateSceneObject("Content", list);
        content = contentObject->AddComponent<Engine::RectTransform>();
        // Across the scroll axis the stretched anchors give the size, and along it the fitter
        // does, so nothing is added here.
        content->SetSizeDelta({0, 0});
        auto* fitter = contentObject->AddComponent<Engine::ContentSizeFitter>();
        if (horizontal) {
            // Anchored to the left edge and stretched in height, with the pivot on that same edge,
            // so the content grows to the right as cells are added.
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({0, 1});
            content->SetPivot({0, 0.5f});
            contentObject->AddComponent<Engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
            fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        } else {
            // The content is pinned by anchor and pivot to the edge where the list begins: 0 is
            // the bottom, for the reversed list, and 1 is the top. It then grows away from that
            // edge, and an anchored position of 0 means it is lined up with it.
            const float edge = layout == Layout::Reversed ? 0.0f : 1.0f;
            content->SetAnchorMin({0, edge});
            content->SetAnchorMax({1, edge});
            content->SetPivot({0.5f, edge});
            fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
            if (layout == Layout::Grid) {
                auto* grid = contentObject->AddComponent<Engine::GridLayoutGroup>();
                grid->cellSize = {100, 40};
                grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
                // Three columns of 100 fill the width of 300 exactly.
                grid->SetConstraintCount(3);
            } else {
                contentObject->AddComponent<Engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
            }
        }
        view->SetContent(content);
        view->horizontal = horizontal;
        view->vertical = !horizontal;
        view->reverseDirection = layout == Layout::Reversed;
        state.GetFunction("setup").Call(view, cellTemplate, count);
        Frame();
        return *view;
    }

    void Frame() { Step(0.02); }
    // Each pointer helper makes one input change and runs one frame, so a cell's movement in a
    // frame can be compared with a single pointer step.
    void Press(glm::vec2 at) {
        engine->GetInput().PointerDown(at);
        Frame();
    }
    void MoveTo(glm::vec2 at) {
        engine->GetInput().PointerMove(at);
        Frame();
    }

    // Returns the children in sibling order, which the tests expect to be the order of the data
    // indexes.
    std::vector<Engine::SceneObject*> Cells() const {
        std::vector<Engine::SceneObject*> cells;
        for (const auto& child : content->GetSceneObject()->GetChildren()) cells.push_back(child.get());
        return cells;
    }
    // The cells' names, space-separated.
    std::string Names() const {
        std::string names;
        for (Engine::SceneObject* cell : Cells()) names += (names.empty() ? "" : " ") + cell->GetName();
        return names;
    }
    // The end is left out, as in the view's own pair of start and end: `Range(0, 3)` is "0 1 2".
    // Equal bounds give an empty string, and negative indexes work too.
    static std::string Range(int from, int to) {
        std::string names;
        for (int i = from; i < to; ++i) names += (names.empty() ? "" : " ") + std::to_string(i);
        return names;
    }
    // Reading also empties the record, so the next call returns only the fills made since this
    // one.
    std::string TakeCalls() {
        const std::string calls = Eval("table.concat(calls, ' ')");
        RunLua("calls = {}");
        return calls;
    }
    // A cell's corners in the view's space.
    glm::vec2 Min(Engine::SceneObject* cell) const { return Local(cell, 0); }
    glm::vec2 Max(Engine::SceneObject* cell) const { return Local(cell, 2); }
    // Corner 0 is the bottom left and corner 2 the top right. The view is 300 across with its
    // origin in the middle, so its edges lie at -150 and 150.
    glm::vec2 Local(Engine::SceneObject* cell, int corner) const {
        const auto corners = cell->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return list->GetComponent<Engine::RectTransform>()->WorldToLocal(corners[corner]);
    }
    // On an overlay canvas world units are screen units, which lets the drag test compare this
    // corner's movement directly with the pointer's.
    glm::vec3 World(Engine::SceneObject* cell) const {
        return cell->GetComponent<Engine::RectTransform>()->GetWorldCorners()[0];
    }
    CellPool* Pool() const { return CellPoolRegistry::Instance().GetPool(kCell); }

    Engine::SceneObject* list = nullptr;
    CellRecyclingView* view = nullptr;
    Engine::RectTransform* content = nullptr;
};

struct DragCase {
    const char* name;
    Layout layout;
    glm::vec2 step;  // pointer movement per frame, toward the entries not yet seen
    // Scales the limits on live cells and pooled objects, since a grid line costs three cells
    // where a list line costs one.
    int perLine;
    int advance;  // data indexes the drag must at least go past
};

class RecyclingViewDragTest : public RecyclingViewTest, public ::testing::WithParamInterface<DragCase> {};

// Dragging a 1,000-entry list along its axis: the cells stay the data
// indexes [itemTypeStart, itemTypeEnd) in order, cover the view, number no
// more than the view and its margins hold, come from a small set of pooled
// objects, and every cell that survives a frame moves exactly with the
// pointer, however many lines were added or removed at either end.
TEST_P(RecyclingViewDragTest, KeepsOnlyNearbyCellsAndVisibleCellsStill) {
    const DragCase& c = GetParam();
    Build(c.layout, 1000).RefillCells(0);
    // With inertia on, the content could keep moving by itself and would no longer match the
    // pointer exactly.
    view->inertia = false;
    const int axis = c.layout == Layout::Horizontal ? 0 : 1;
    glm::vec2 pointer{640, 360};
    Press(pointer);
    MoveTo(pointer += c.step);  // passes the drag threshold
    std::set<Engine::SceneObject*> seen;
    for (int frame = 0; frame < 120; ++frame) {
        // Positions are kept by name and not by object, because a pooled object can come back in
        // the same frame as another index. The index is what has to keep its place.
        std::map<std::string, glm::vec3> before;
        for (Engine::SceneObject* cell : Cells()) before[cell->GetName()] = World(cell);
        MoveTo(pointer += c.step);
        const std::vector<Engine::SceneObject*> cells = Cells();
        ASSERT_EQ(Names(), Range(view->itemTypeStart, view->itemTypeEnd)) << "frame " << frame;
        // Fourteen lines of 40 make 560 units, against 300 for the view itself; the rest is room
        // for the margins on both sides.
        EXPECT_LE(cells.size(), 14u * c.perLine);
        // Each child must be an object taken from the pool and not yet returned, so a cell that is
        // leaked or returned while still shown makes the counts differ.
        EXPECT_EQ(Pool()->GetObjectsInUse(), static_cast<int>(cells.size()));
        for (Engine::SceneObject* cell : cells) {
            seen.insert(cell);
            if (auto it = before.find(cell->GetName()); it != before.end()) {
                const glm::vec3 moved = World(cell) - it->second;
                ASSERT_NEAR(moved.x, c.step.x, 1e-3) << cell->GetName() << " frame " << frame;
                ASSERT_NEAR(moved.y, c.step.y, 1e-3) << cell->GetName() << " frame " << frame;
            }
        }
        // The view is covered from its start edge to its end edge.
        const float lo = axis == 1 ? Min(cells.back())[1] : Min(cells.front())[0];
        // In the vertical layouts later cells lie lower, so the first cell gives the top and the
        // last gives the bottom. In the horizontal one the first cell gives the left edge and the
        // last the right.
        const float hi = axis == 1 ? Max(cells.front())[1] : Max(cells.back())[0];
        EXPECT_LE(lo, -150.0f + 1e-3);
        EXPECT_GE(hi, 150.0f - 1e-3);
    }
    // 2,400 units of dragging is 60 lines of 40, or 24 columns of 100.
    if (c.layout == Layout::Reversed)
        EXPECT_LT(view->itemTypeEnd, 1000 - c.advance);
    else
        EXPECT_GT(view->itemTypeStart, c.advance);
    // Counts distinct objects over the whole drag. The vertical layouts pass 60 lines, so making a
    // fresh object for each new cell would go over 32 per line.
    EXPECT_LE(seen.size(), 32u * c.perLine);
}

// The pointer moves against the list's direction to bring in new entries, so the reversed list has
// the opposite sign. The required advance stays below the distance dragged, 50 of 60 lines, 20 of
// 24 columns and 150 of 180 grid entries, because some cells before the view are kept.
INSTANTIATE_TEST_SUITE_P(Layouts, RecyclingViewDragTest,
                         ::testing::Values(DragCase{"vertical", Layout::Vertical, {0, 20}, 1, 50},
                                           DragCase{"reversed", Layout::Reversed, {0, -20}, 1, 50},
                                           DragCase{"horizontal", Layout::Horizontal, {-20, 0}, 1, 20},
                                           DragCase{"grid", Layout::Grid, {0, 20}, 3, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecyclingViewTest, RefillsFillTheViewFromEitherEnd) {
    CellRecyclingView& list100 = Build(Layout::Vertical, 100);
    list100.RefillCells(0);
    // The view is 300 high and a cell 40, which is 7.5 cells, so eight are needed to cover it.
    EXPECT_EQ(Names(), Range(0, 8));
    EXPECT_EQ(TakeCalls(), Range(0, 8));
    EXPECT_EQ(content->GetAnchoredPosition().y, 0.0f);
    // The margin comes out at one and a half cell heights, 1.5 * 40.
    EXPECT_EQ(list100.threshold, 60.0f);

    list100.RefillCellsFromEnd(0);
    EXPECT_EQ(Names(), Range(92, 100));
    // Filling from the end adds each cell in front of the previous one, so the calls run downwards
    // while the children still read upwards.
    EXPECT_EQ(TakeCalls(), "99 98 97 96 95 94 93 92");
    // Eight cells are 320 high, 20 more than the view, so the content is shifted by 20 to bring
    // its bottom to the view's bottom.
    EXPECT_EQ(content->GetAnchoredPosition().y, 20.0f);
    EXPECT_NEAR(Min(Cells().back()).y, -150.0f, 1e-3);  // the last entry sits on the view's bottom edge

    // Cells went back to the pool and came out again: no new copies.
    EXPECT_EQ(Pool()->GetObjectsInUse(), 8);
    // The refill returns eight cells and takes eight, so an unchanged count of waiting objects
    // means that no copy was made.
    const int pooled = Pool()->GetAvailableCount();
    list100.RefillCells(50);
    EXPECT_EQ(Names(), Range(50, 58));
    EXPECT_EQ(Pool()->GetAvailableCount(), pooled);
    // Objects waiting in the pool must be inactive, or they would still be drawn and updated under
    // the pool's root.
    for (const auto& waiting : Pool()->GetRoot()->GetChildren()) EXPECT_FALSE(waiting->IsActiveSelf());
}

TEST_F(RecyclingViewTest, GridFillsWholeLinesAndWarnsOfAnUnalignedStart) {
    CellRecyclingView& grid = Build(Layout::Grid, 100);
    grid.RefillCells(0);
    EXPECT_EQ(Names(), Range(0, 24));  // 8 lines of 3
    // Drops the earlier log lines so that the count of one belongs to the next refill alone.
    ClearLines();
    // Index 4 is not a multiple of 3 and so cannot begin a line. The view warns but still fills 24
    // cells from there.
    grid.RefillCells(4);
    EXPECT_EQ(LineCount(Engine::LogType::Warning,
                        "Grid will become strange since we can't fill items in the first line"),
              1);
    EXPECT_EQ(Names(), Range(4, 28));
    grid.RefillCellsFromEnd(0);
    EXPECT_EQ(Names(), Range(76, 100));
}

TEST_F(RecyclingViewTest, AnUnboundedListGrowsBothWaysAndRefreshesEveryCell) {
    // A count of -1 means that the list has no end in either direction, so indexes may go below
    // zero.
    CellRecyclingView& endless = Build(Layout::Vertical, -1);
    endless.RefillCells(0);
    view->inertia = false;
    glm::vec2 pointer{640, 360};
    Press(pointer);
    // Thirty moves of 20 drag the content down by 600, about 15 lines of 40, so the first index
    // must go well below zero.
    for (int frame = 0; frame < 30; ++frame) MoveTo(pointer += glm::vec2(0, -20));
    EXPECT_LT(endless.itemTypeStart, -8);
    EXPECT_EQ(Names(), Range(endless.itemTypeStart, endless.itemTypeEnd));
    TakeCalls();
    // With a new prefix, a cell that was filled again can be told from one that kept its old name.
    RunLua("tag = 'new'");
    endless.RefreshCells();
    // Each live cell is filled once, in index order, and the range of cells stays the same.
    EXPECT_EQ(TakeCalls(), Range(endless.itemTypeStart, endless.itemTypeEnd));
    EXPECT_EQ(Cells().front()->GetName(), "new" + std::to_string(endless.itemTypeStart));
}

TEST_F(RecyclingViewTest, RefreshAppliesANewCountToTheExistingCells) {
    // This local hides the fixture's `list`, which is the scene object; helpers such as `Min` and
    // `Max` still use the member.
    CellRecyclingView& list = Build(Layout::Vertical, 100);
    list.RefillCells(0);
    const std::vector<Engine::SceneObject*> cells = Cells();
    // Setting the count leaves the eight cells in place until the refresh, which fills the five
    // that remain valid and returns the other three.
    list.totalCount = 5;
    TakeCalls();
    list.RefreshCells();
    EXPECT_EQ(TakeCalls(), Range(0, 5));
    // Compares pointers, so the surviving cells have to be the same objects and not new ones with
    // the same names.
    EXPECT_EQ(Cells(), std::vector<Engine::SceneObject*>(cells.begin(), cells.begin() + 5));
    EXPECT_EQ(Pool()->GetObjectsInUse(), 5);
}

// Scrolling to a cell lines it up with the view's start edge, or stops
// where the list ends; bad arguments only log.
TEST_F(RecyclingViewTest, ScrollToCellMovesUntilTheCellLinesUp) {
    CellRecyclingView& list = Build(Layout::Vertical, 1000);
    list.RefillCells(0);
    const auto scroll = [&](int index) {
        // A speed of 5000 for 1,000 frames of 0.02 covers up to 100,000 units, while the whole
        // list is only 40,000 long, so each scroll has time to finish.
        list.ScrollToCell(index, 5000);
        for (int frame = 0; frame < 1000; ++frame) Frame();
    };
    // Goes forward to 500 and then back to 3, so lines are added and removed at both ends.
    for (int index : {500, 3}) {
        SCOPED_TRACE(index);
        scroll(index);
        // These two checks guard the subtraction below, which would index outside the vector if
        // the cell were not live.
        ASSERT_GE(index, list.itemTypeStart);
        ASSERT_LT(index, list.itemTypeEnd);
        EXPECT_NEAR(Max(Cells()[index - list.itemTypeStart]).y, 150.0f, 1e-2);
        EXPECT_EQ(list.GetVelocity(), glm::vec2(0.0f));
    }
    // The last cell cannot reach the top edge because nothing follows it, so the scroll stops with
    // its lower edge on the view's bottom.
    scroll(999);
    EXPECT_EQ(Cells().back()->GetName(), "999");
    EXPECT_NEAR(Min(Cells().back()).y, -150.0f, 1e-2);

    struct Bad {
        int index;
        float speed;
        const char* warning;
    };
    // Valid indexes run from 0 to 999, which makes 1000 the first one past the end, and the speed
    // has to be greater than zero.
    for (const Bad& bad : {Bad{-1, 100, "invalid index -1"}, Bad{1000, 100, "invalid index 1000"},
                           Bad{5, 0, "invalid speed 0"}, Bad{5, -2.5f, "invalid speed -2.5"}}) {
        ClearLines();
        const glm::vec2 at = content->GetAnchoredPosition();
        list.ScrollToCell(bad.index, bad.speed);
        Frame();
        EXPECT_EQ(LineCount(Engine::LogType::Warning, bad.warning), 1) << bad.warning;
        // Exact equality is meant here: a refused call must not move the content at all.
        EXPECT_EQ(content->GetAnchoredPosition(), at);
    }
}

TEST_F(RecyclingViewTest, ClearedCellsAreNotFilledUntilScriptsGiveAFunctionAgain) {
    CellRecyclingView& list = Build(Layout::Vertical, 100);
    list.RefillCells(0);
    list.ClearCells();
    EXPECT_EQ(Cells().size(), 0u);
    EXPECT_EQ(Pool()->GetObjectsInUse(), 0);
    TakeCalls();
    // The count is given again but the fill function is not, so the refill has cells to place and
    // nothing to fill them with.
    list.totalCount = 100;
    list.RefillCells(0);
    EXPECT_EQ(Cells().size(), 8u);
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(Cells().front()->GetName(), kCell);  // as the pool left it
}

TEST_F(RecyclingViewTest, PoolsRefuseStrangersAndMissingTemplates) {
    Build(Layout::Vertical, 100).RefillCells(0);
    Engine::SceneObject* stranger = engine->CreateSceneObject("Stranger");
    // Names a pool other than the one it is handed to, which is the mismatch the pool checks for.
    stranger->AddComponent<PoolObject>()->poolName = "other";
    const int available = Pool()->GetAvailableCount();
    // The refused object is not counted as available and stays where it was, without a parent.
    Pool()->ReturnObjectToPool(*stranger->GetComponent<PoolObject>());
    EXPECT_EQ(LineCount(Engine::LogType::Error,
                        std::string("Trying to add object to incorrect pool other ") + kCell),
              1);
    EXPECT_EQ(Pool()->GetAvailableCount(), available);
    EXPECT_EQ(stranger->GetParent(), nullptr);

    // A second return of a pooled cell does not count it twice.
    Engine::SceneObject* cell = Cells().back();
    // Eight cells were in use, so the first return leaves seven, and the second must not make it
    // six.
    CellPoolRegistry::Instance().ReturnObjectToPool(cell);
    CellPoolRegistry::Instance().ReturnObjectToPool(cell);
    EXPECT_EQ(Pool()->GetObjectsInUse(), 7);

    RunLua(
        "broken = TesselFramework.CellTemplateSource.New()\n"
        "broken:SetTemplateName('ui/Nope.template')\n"
        "cell = broken:GetObject()");
    // A missing template gives the script nil and one error naming the key, not an exception.
    EXPECT_EQ(Eval("cell"), "nil");
    EXPECT_EQ(LineCount(Engine::LogType::Error, "Invalid template name for pooling: ui/Nope.template"), 1);
}

TEST_F(RecyclingViewTest, AViewWithoutATemplateFillsNothing) {
    CellRecyclingView& list = Build(Layout::Vertical, 100, "ui/Nope.template");
    list.RefillCells(0);
    EXPECT_EQ(Cells().size(), 0u);
    // The end index must stay at 0, since counting entries whose cells could not be made would put
    // the range out of step with the children.
    EXPECT_EQ(list.itemTypeEnd, 0);
    // Takes the source away altogether, the second way for a view to have no template.
    list.templateSource.reset();
    list.RefillCells(0);
    EXPECT_EQ(Cells().size(), 0u);
}

// The script surface: refills, the array source and scrolling by script.
TEST_F(RecyclingViewTest, ScriptsDriveTheView) {
    CellRecyclingView& list = Build(Layout::Horizontal, 50);
    state.GetFunction("setup").Call(&list, kCell, 50);
    // Three columns of 100 fill the view, hence 47 to 50 from the end. Assigning `objectsToFill`
    // swaps the data source for an array source, and assigning nil brings back one that takes a
    // function, which is then set again before the refill.
    RunLua(
        "function drive(view)\n"
        "  view:RefillCellsFromEnd()\n"
        "  last = view.itemTypeStart .. '-' .. view.itemTypeEnd .. ' ' .. view.directionSign\n"
        "  view.objectsToFill = {'a', 'b', 3}\n"
        "  arrayKind = tostring(view.dataSource)\n"
        "  view.objectsToFill = nil\n"
        "  view.dataSource.luaFunc = fill\n"
        "  view:RefillCells(10)\n"
        "end");
    state.GetFunction("drive").Call(&list);
    ExpectAll({{"last", "47-50 1"}, {"arrayKind:match('CellArraySource') ~= nil", "true"}});
    EXPECT_EQ(Names(), Range(10, 13));
    // The view starts exactly at the requested entry, so cell 10 has its left edge on the view's
    // left edge.
    EXPECT_NEAR(Min(Cells().front()).x, -150.0f, 1e-3);
}

// The array source hands each index's entry to the cell as a message.
TEST(CellArraySourceTest, SendsTheEntryOfTheIndex) {
    struct Recorder : Engine::Component {
        const char* ClassName() const override { return "Recorder"; }
        // Returning true marks the message as handled. Method and argument are both kept, so the
        // check covers the message's name as well as the entry.
        bool ReceiveMessage(std::string_view method, const std::string& argument) override {
            got += std::string(method) + ":" + argument + " ";
            return true;
        }
        std::string got;
    };
    Engine::Engine engine;
    Engine::SceneObject* cell = engine.CreateSceneObject("Cell");
    auto* rect = cell->AddComponent<Engine::RectTransform>();
    auto* recorder = cell->AddComponent<Recorder>();
    CellArraySource source({"zero", "one"});
    source.ProvideData(*rect, 1);
    source.ProvideData(*rect, 0);
    // Index 2 is one past the last of the two entries, and it sends no message at all.
    source.ProvideData(*rect, 2);
    EXPECT_EQ(recorder->got, "ScrollCellContent:one ScrollCellContent:zero ");
}

}  // namespace
}  // namespace TesselFramework
