/*
 * Drives a recycling list with mouse-wheel input and checks that the cells present stay a
 * consecutive run of entries while the list scrolls. SetUp builds the canvas, list, content and
 * bar in C++, then hands them to a script that configures them and fills the first cells. The data
 * source names each cell after its entry index, and the helpers rely on that: Names reads the run
 * of entries and Edge finds a cell to measure. Wheel input reaches the list through the pointer
 * position and a frame step, so the pointer must rest over the list before any scrolling.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/VerticalCellRecyclingView.h"
#include "unit/framework/resources/ResourceFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// The script in SetUp spells this key out again as a literal, so the two have to change together.
constexpr const char* kCell = "ui/Cell.template";

// A 300 x 300 vertical recycling view of 100 entries 40 high at the centre
// of a 1280 x 720 overlay canvas, with a vertical scroll bar beside it (not
// over it); a script sets the view and the bar up through their properties.
class RecyclingViewWheelTest : public ResourceFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // The template asks for a preferred height of 40. The pixel positions and cell counts
        // expected in the test all come from that number.
        Open({{.name = "cells", .keys = {kCell}, .contents = {{kCell, R"({"name": "Cell", "components": [
                   {"class": "RectTransform", "sizeDelta": [100, 40]},
                   {"class": "LayoutElement", "preferredHeight": 40}]})"}}}});
        Engine::SceneObject* canvas = engine->CreateSceneObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        engine->CreateSceneObject("EventSystem")->AddComponent<Engine::EventSystem>();
        list = engine->CreateSceneObject("List", canvas);
        list->AddComponent<Engine::RectTransform>()->SetSizeDelta({300, 300});
        list->AddComponent<Engine::Image>();
        view = list->AddComponent<VerticalCellRecyclingView>();
        Engine::SceneObject* contentObject = engine->CreateSceneObject("Content", list);
        content = contentObject->AddComponent<Engine::RectTransform>();
        // Anchored to the list's top edge with its pivot there too, the content grows downwards as
        // cells are added, and it takes its width from the list.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        // Without forced expansion the cells stay 40 high instead of sharing out spare height.
        contentObject->AddComponent<Engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
        // The content's height follows the cells it currently holds, not all 100 entries, so eight
        // cells make it 320.
        contentObject->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
        view->SetContent(content);
        view->horizontal = false;
        barObject = engine->CreateSceneObject("Bar", canvas);
        auto* barRect = barObject->AddComponent<Engine::RectTransform>();
        barRect->SetSizeDelta({20, 300});
        barRect->SetAnchoredPosition({200, 0});
        handleObject = engine->CreateSceneObject("Handle", barObject);
        handleObject->AddComponent<Engine::RectTransform>();
        // A sensitivity of 40 equals the height of a cell, so one wheel notch moves the list by
        // one entry. RefillCells comes last because it needs the template, data source and total
        // count in place.
        RunLua(
            "function setup(v, barObject, handleObject)\n"
            "  view = v\n"
            "  local source = TesselFramework.CellTemplateSource.New()\n"
            "  source:SetTemplateName('ui/Cell.template')\n"
            "  view.templateSource = source\n"
            "  view.dataSource.luaFunc = function(cell, i) cell.sceneObject.name = tostring(i) end\n"
            "  view.totalCount = 100\n"
            "  view.scrollSensitivity = 40\n"
            "  view.movementType = 2\n"
            "  local bar = barObject:AddComponent('Scrollbar')\n"
            "  bar.direction = 2\n"
            "  bar.handleRect = Engine.RectTransform.Of(handleObject)\n"
            "  view.verticalScrollbar = bar\n"
            "  view.verticalScrollbarVisibility = 1\n"
            "  view.verticalScrollbarSpacing = 4\n"
            "  view:RefillCells(0)\n"
            "end\n");
        state.GetFunction("setup").Call(view, barObject, handleObject);
        // This is the centre of the 1280 x 720 canvas, where the list sits. Wheel events go to
        // what lies under the pointer, so elsewhere they would miss the list.
        engine->GetInput().PointerMove({640, 360});
        Frame();
    }
    void TearDown() override {
        // The script's globals still refer to the view, so its state is disposed of before the
        // base fixture is torn down.
        state.Dispose();
        ResourceFixture::TearDown();
    }

    void Frame() { Step(0.02); }
    // Negative notches scroll towards later entries. The frame makes each call take effect before
    // the next one.
    void Wheel(float notches) {
        engine->GetInput().Scroll({0, notches});
        Frame();
    }
    std::string Names() const {
        std::string names;
        for (const auto& cell : content->GetSceneObject()->GetChildren())
            names += (names.empty() ? "" : " ") + cell->GetName();
        return names;
    }
    // Half-open, like the view's own start and end: Range(0, 8) gives "0 1 2 3 4 5 6 7".
    static std::string Range(int from, int to) {
        std::string names;
        for (int i = from; i < to; ++i) names += (names.empty() ? "" : " ") + std::to_string(i);
        return names;
    }
    // A cell's top and bottom edges in the view's space.
    float Edge(const std::string& name, int corner) const {
        // Corner 0 is the bottom left and corner 1 the top left. The list is 300 high around a
        // centred pivot, so its top edge reads 150 and its bottom edge -150.
        for (const auto& cell : content->GetSceneObject()->GetChildren())
            if (cell->GetName() == name) {
                const auto corners = cell->GetComponent<Engine::RectTransform>()->GetWorldCorners();
                return list->GetComponent<Engine::RectTransform>()->WorldToLocal(corners[corner]).y;
            }
        // Records the failure without leaving the test. The 0 returned also misses the 150 and
        // -150 that callers expect.
        ADD_FAILURE() << "no cell " << name;
        return 0.0f;
    }

    Engine::SceneObject* list = nullptr;
    Engine::SceneObject* barObject = nullptr;
    Engine::SceneObject* handleObject = nullptr;
    CellRecyclingView* view = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(RecyclingViewWheelTest, TheWheelBringsCellsInAndStopsAtTheClampedEnd) {
    ExpectAll({{"view.scrollSensitivity", "40"},
               {"view.verticalScrollbarVisibility", "1"},
               {"view.verticalScrollbarSpacing", "4"},
               {"view.verticalScrollbar.direction", "2"}});
    // Seven cells cover 280 of the 300 high view, so an eighth is needed to fill it.
    EXPECT_EQ(Names(), Range(0, 8));
    auto* bar = barObject->GetComponent<Engine::Scrollbar>();
    EXPECT_TRUE(barObject->IsActiveSelf());  // 320 of cells overflow the 300 view
    // The bar reads 1 at the top of the list and 0 at the bottom.
    EXPECT_NEAR(bar->GetValue(), 1.0f, 1e-4);

    // Ten notches down move 400: entry 10 at the view's top, the cells
    // still the consecutive entries around the view.
    for (int i = 0; i < 10; ++i) Wheel(-1);
    EXPECT_GT(view->itemTypeStart, 0);
    // `itemTypeEnd` is one past the last entry present, which is why it can be passed to Range as
    // it is.
    EXPECT_EQ(Names(), Range(view->itemTypeStart, view->itemTypeEnd));
    EXPECT_NEAR(Edge("10", 1), 150.0f, 1e-3);
    // A 300 high view can touch at most nine cells of 40. The looser limit of 14 leaves room for
    // spare cells, yet fails if those scrolled past were kept.
    EXPECT_LE(view->itemTypeEnd - view->itemTypeStart, 14);

    // Far past the end: held at the last entry, which sits on the view's bottom.
    Wheel(-1000);
    Frame();
    EXPECT_EQ(view->itemTypeEnd, 100);
    EXPECT_EQ(Names(), Range(view->itemTypeStart, 100));
    EXPECT_NEAR(Edge("99", 0), -150.0f, 1e-3);
    EXPECT_NEAR(bar->GetValue(), 0.0f, 1e-4);
    const std::string names = Names();
    // Scrolling on at the end must neither move the content nor swap any cell.
    Wheel(-3);
    EXPECT_EQ(Names(), names);
    EXPECT_NEAR(Edge("99", 0), -150.0f, 1e-3);

    // And back up to the first entry.
    Wheel(1000);
    Frame();
    EXPECT_EQ(view->itemTypeStart, 0);
    EXPECT_NEAR(Edge("0", 1), 150.0f, 1e-3);
    // Assigning a value outside the accepted ones from a script has to raise an error rather than
    // be stored.
    EXPECT_NE(ErrorOf("view.verticalScrollbarVisibility = 3"), "");
}

}  // namespace
}  // namespace TesselFramework
