/*
 * Feeds pointer input to an image carrying a LuaDragHandler and checks which Lua functions run, in
 * what order and with how many arguments. One main function takes the event name and the data;
 * extra delegates are kept per event name and take the data alone. Drag produces a whole gesture,
 * and Calls joins what the logger functions recorded.
 */
#include <gtest/gtest.h>

#include "ScriptProbe.h"
#include "framework/script/LuaDragHandler.h"
#include "unit/engine/ui/UiFixture.h"

namespace TesselFramework {
namespace {

// A draggable image with a drag handler, a real VM, and script functions
// that log who was called with how many arguments.
class LuaDragHandlerTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeImage("card", canvasObject, {0, 0}, {200, 200})->AddComponent<LuaDragHandler>();
        RunLua(
            "calls = {} "
            "function logger(tag) return function(...) local first = ... "
            "calls[#calls + 1] = tag .. (type(first) == 'string' and (':' .. first) or '') .. '/' .. "
            "select('#', ...) "
            "end end "
            "handler = Engine.SceneObject.Find('card'):GetComponent('LuaDragHandler')");
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // Presses, drags twice past the threshold, releases.
    void Drag() {
        // The first move both begins the drag and counts as a drag step, so one gesture gives
        // OnBeginDrag, OnDrag twice and OnEndDrag.
        Down(At(0, 0));
        Move(At(0, 20));
        Move(At(0, 40));
        Up(At(0, 40));
    }
    std::string Calls() { return Eval("table.concat(calls, ' ')"); }
};

TEST_F(LuaDragHandlerTest, TheMainFunctionGetsTheNameThenExtrasGetTheDataInOrder) {
    RunLua(
        "handler:SetLuaDragHandlerFunc(logger('main'), 'card') "
        "handler:AddDragHandlerDelegate('OnDrag', logger('first')) "
        "handler:AddDragHandlerDelegate('OnDrag', logger('second'))");
    EXPECT_EQ(Eval("handler.displayName"), "card");
    Drag();
    // "/2" is the name plus the data, "/1" the data alone. Begin and end have no extras here, so
    // only the main function appears for them.
    EXPECT_EQ(Calls(),
              "main:OnBeginDrag/2 "
              "main:OnDrag/2 first/1 second/1 "
              "main:OnDrag/2 first/1 second/1 "
              "main:OnEndDrag/2");
}

TEST_F(LuaDragHandlerTest, ExtrasWorkWithoutAMainFunctionAndClearDropsTheirList) {
    // The two 'end' loggers are separate functions with the same tag, and both must run.
    RunLua(
        "handler:AddDragHandlerDelegate('OnBeginDrag', logger('begin')) "
        "handler:AddDragHandlerDelegate('OnEndDrag', logger('end')) "
        "handler:AddDragHandlerDelegate('OnEndDrag', logger('end'))");
    EXPECT_EQ(Eval("handler.displayName"), "Undefine");
    Drag();
    EXPECT_EQ(Calls(), "begin/1 end/1 end/1");
    // No OnDrag delegate was ever added, so clearing that list must be harmless, and the
    // OnBeginDrag list must survive both calls.
    RunLua(
        "calls = {} handler:ClearDragHandlerDelegate('OnEndDrag') "
        "handler:ClearDragHandlerDelegate('OnDrag')");
    Drag();
    EXPECT_EQ(Calls(), "begin/1");
}

TEST_F(LuaDragHandlerTest, TheExtrasReceiveTheGestureData) {
    RunLua(
        "handler:AddDragHandlerDelegate('OnDrag', function(data) "
        "last = tostring(data.dragging) .. ' ' .. tostring(data.delta.y) .. ' ' .. data.pointerDrag.name "
        "end)");
    Drag();
    // The function overwrites last on each step, so this is the second one: from y = 20 to y = 40,
    // a delta of 20.
    EXPECT_EQ(Eval("last"), "true 20 card");
}

TEST_F(LuaDragHandlerTest, AHandlerWithNothingBoundIgnoresDrags) {
    Drag();
    // Binding nil still counts as a call with a display name, but leaves nothing to run on the
    // next gesture.
    RunLua("handler:SetLuaDragHandlerFunc(nil, 'x')");
    Drag();
    EXPECT_EQ(Calls(), "");
    std::lock_guard lock(linesLock);
    for (const Line& line : lines) EXPECT_NE(line.type, Engine::LogType::Exception) << line.text;
}

}  // namespace
}  // namespace TesselFramework
