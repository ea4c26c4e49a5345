// Tabs that show one panel at a time and tell the script which.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "framework/ui/TabControl.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Tab i is the i-th entry of both vectors and of the control, so AddTab has to keep all three in
// step.
class TabControlTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        tabs = engine->CreateSceneObject("Tabs", canvasObject)->AddComponent<TabControl>();
        RunLua(
            "calls = {} function add(tabs, button, panel)"
            "  local e = TesselFramework.TabControlEntry.New() e.tab = button e.panel = panel "
            "tabs:AddEntry(e) end"
            " function listen(tabs) tabs:SelectHandler(function(i) calls[#calls + 1] = i end) end");
        // The tabs are added before any frame has run, because the control attaches its click
        // listeners on the first one.
        for (int i = 0; i < 3; ++i) AddTab();
        state.GetFunction("listen").Call(tabs);
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    void AddTab() {
        // The current count numbers the names, so "Tab2" and "Panel2" belong to index 2.
        const auto n = std::to_string(buttons.size());
        auto* button = MakeImage("Tab" + n, canvasObject, {0, 0}, {10, 10})->AddComponent<Engine::Button>();
        Engine::SceneObject* panel = engine->CreateSceneObject("Panel" + n, canvasObject);
        state.GetFunction("add").Call(tabs, button, panel);
        buttons.push_back(button);
        panels.push_back(panel);
    }
    // Per tab: "P" when its panel is shown, "b" when its button can be pressed.
    std::string Shown() const {
        // Two characters per tab: "-bP--b" reads "-b", "P-", "-b", meaning tab 1 is selected, with
        // its panel shown and its button locked.
        std::string out;
        for (std::size_t i = 0; i < panels.size(); ++i)
            out +=
                std::string(panels[i]->IsActiveSelf() ? "P" : "-") + (buttons[i]->interactable ? "b" : "-");
        return out;
    }

    TabControl* tabs = nullptr;
    std::vector<Engine::Button*> buttons;
    std::vector<Engine::SceneObject*> panels;
};

TEST_F(TabControlTest, TheDefaultTabIsSelectedOnTheFirstFrameAndClicksSelect) {
    // Has to be set before the first Step, which is when the default tab gets selected.
    tabs->defaultSelectIndex = 1;
    Step();
    EXPECT_EQ(Shown(), "-bP--b");
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "1");
    buttons[2]->Press();
    EXPECT_EQ(Shown(), "-b-bP-");
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "1,2");
    buttons[2]->Press();  // the selected tab cannot be pressed again
    EXPECT_EQ(Eval("#calls"), "2");
}

TEST_F(TabControlTest, ScriptsSelectAndIndexesOutsideSelectNothing) {
    tabs->defaultSelectIndex = 7;
    Step();
    EXPECT_EQ(Eval("#calls"), "0");
    // With 7 out of range nothing is selected, so panels and buttons keep the state they were
    // created in, and the handler is not called.
    EXPECT_EQ(Shown(), "PbPbPb");
    RunLua("function pick(tabs, i) tabs:SetSelectTab(i) end");
    state.GetFunction("pick").Call(tabs, 0);
    EXPECT_EQ(Shown(), "P--b-b");
    state.GetFunction("pick").Call(tabs, -1);
    EXPECT_EQ(Shown(), "P--b-b");
    // An index outside the tabs leaves the panels as they were and calls no handler, yet it is
    // still stored.
    EXPECT_EQ(tabs->defaultSelectIndex, -1);
    // A tab added after the first frame has no click listener.
    AddTab();
    buttons[3]->Press();
    // The 0 comes from the earlier pick; neither -1 nor the press on the late tab added an entry.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "0");
    // The late tab can still be selected by index, which hides the panel of tab 0 and frees its
    // button.
    tabs->SetSelectTab(3);
    EXPECT_EQ(Shown(), "-b-b-bP-");
}

}  // namespace
}  // namespace TesselFramework
