/*
 * Feeds pointer moves, presses and releases to an image with a LuaPointerHandler and checks the
 * calls that reach its one Lua function. The function gets the event name and the event system's
 * data, and record writes both into the calls list that the tests compare. Other tests cover the
 * cases where nothing may be called, with no function bound or the VM closed, and a function that
 * raises an error.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptProbe.h"
#include "framework/script/LuaPointerHandler.h"
#include "unit/engine/ui/UiFixture.h"

namespace TesselFramework {
namespace {

// A button-sized image with a pointer handler, driven by fed pointer input
// and a real VM with every binding.
class LuaPointerHandlerTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = MakeImage("button", canvasObject, {0, 0}, {100, 100});
        handler = button->AddComponent<LuaPointerHandler>();
        RunLua(
            "calls = {} "
            "function record(name, data) calls[#calls + 1] = name .. ':' .. select('#', name, data) .. ':' "
            ".. "
            "tostring(data.clickCount) end "
            "handler = Engine.SceneObject.Find('button'):GetComponent('LuaPointerHandler')");
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // Presses and releases at the same point, which counts as a click when the point lies on the
    // button.
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    bool ReportedException(const std::string& text) {
        std::lock_guard lock(linesLock);
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.type == Engine::LogType::Exception && l.text.find(text) != std::string::npos;
        });
    }

    Engine::SceneObject* button = nullptr;
    LuaPointerHandler* handler = nullptr;
};

TEST_F(LuaPointerHandlerTest, EveryPointerEventCallsTheFunctionWithItsNameAndTheData) {
    EXPECT_EQ(Eval("handler.displayName"), "Undefine");
    RunLua("handler:SetLuaPointerHandlerFunc(record, 'okButton')");
    EXPECT_EQ(Eval("handler.displayName"), "okButton");
    Move(At(0, 0));
    Tap(At(0, 0));
    Move(At(300, 0));
    // The last number is the click count at that moment: 0 on enter and press, 1 from the release
    // on, and still 1 when the pointer leaves. x = 300 lies well outside the 100-wide image, which
    // causes the exit.
    EXPECT_EQ(Eval("table.concat(calls, ' ')"),
              "OnPointerEnter:2:0 OnPointerDown:2:0 OnPointerUp:2:1 OnPointerClick:2:1 OnPointerExit:2:1");
}

TEST_F(LuaPointerHandlerTest, TheDataIsTheLiveGestureOfTheEventSystem) {
    // The press stores its data in first, and the click compares its own data with it; equality
    // means both events share one object. At(10, 0) is x = 650 on the screen.
    RunLua(
        "function inspect(name, data) if name == 'OnPointerClick' then "
        "seen = data.pointerPress.name .. ' ' .. tostring(data.position.x) .. ' ' .. tostring(data == first) "
        "end "
        "if name == 'OnPointerDown' then first = data end end "
        "handler:SetLuaPointerHandlerFunc(inspect, 'b')");
    Tap(At(10, 0));
    EXPECT_EQ(Eval("seen"), "button 650 true");
}

TEST_F(LuaPointerHandlerTest, AHandlerWithoutAFunctionIgnoresEverything) {
    Move(At(0, 0));
    Tap(At(0, 0));
    // Binding nil replaces the function bound just before it, so record must not run for the
    // second tap.
    RunLua("handler:SetLuaPointerHandlerFunc(record, 'b') handler:SetLuaPointerHandlerFunc(nil, 'b')");
    Tap(At(0, 0));
    Move(At(300, 0));
    EXPECT_EQ(Eval("#calls"), "0");
    EXPECT_FALSE(ReportedException(""));
}

TEST_F(LuaPointerHandlerTest, ScriptErrorsReachTheEngineAndLaterEventsStillArrive) {
    RunLua(
        "function failing(name, data) record(name, data) if name == 'OnPointerDown' then "
        "error('press failed') end end "
        "handler:SetLuaPointerHandlerFunc(failing, 'b')");
    // record runs before the error is raised, so the press is still logged, and the release and
    // click must follow it as usual.
    Tap(At(0, 0));
    EXPECT_TRUE(ReportedException("press failed"));
    EXPECT_EQ(Eval("table.concat(calls, ' ')"),
              "OnPointerEnter:2:0 OnPointerDown:2:0 OnPointerUp:2:1 OnPointerClick:2:1");
}

TEST_F(LuaPointerHandlerTest, AFunctionOfAClosedVmIsNotCalled) {
    RunLua("handler:SetLuaPointerHandlerFunc(record, 'b')");
    state.Dispose();
    // Closing the VM turns the function held by the handler into a null one, which is what makes
    // the tap below do nothing.
    EXPECT_TRUE(handler->luaPointerHandlerFunc.IsNull());
    Tap(At(0, 0));
    EXPECT_FALSE(ReportedException(""));
}

}  // namespace
}  // namespace TesselFramework
