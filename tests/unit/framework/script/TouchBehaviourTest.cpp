/*
 * Drives a virtual touch pad with pointer input and checks which Lua functions get called, in what
 * order and with what arguments. SetUp adds the UpdateManager, builds the pad, connects its
 * controls to the behaviour and binds recording functions from Lua. A test then sends pointer
 * events, runs a frame with Step and reads the record with Take, which also empties it, so an
 * expectation sees just the calls since the previous Take.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"
#include "framework/core/ManagerName.h"
#include "framework/script/TouchBehaviour.h"
#include "framework/services/UpdateManager.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A pad with a stick and the buttons A and B, wired to the TouchBehaviour
// `t` in Lua; every bound function appends its name and arguments to `calls`.
class TouchBehaviourTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        TesselAppFacade::Instance().AddManager<UpdateManager>(ManagerName::Update);
        Engine::SceneObject* pad = engine->CreateSceneObject("Pad");
        stick = pad->AddComponent<Engine::Joystick>();
        stick->center = glm::vec2(100, 100);
        stick->radius = 50;
        auto* a = pad->AddComponent<Engine::TouchButton>();
        a->buttonName = "A";
        a->rect = glm::vec4(400, 0, 50, 50);
        auto* b = pad->AddComponent<Engine::TouchButton>();
        b->buttonName = "B";
        b->rect = glm::vec4(500, 0, 50, 50);
        pad->AddComponent<TouchBehaviour>()->Connect(stick, a, b);
        // rec returns a function that joins its name and its arguments, printed with two decimals,
        // so OnMove called with 0.25 and -1 is recorded as "OnMove,0.25,-1.00". OnBtnPressedB is
        // absent from the names, and the button B steps rely on that.
        RunLua(
            "calls = {} "
            "function rec(name) return function(...) local parts = {name} "
            "  for i = 1, select('#', ...) do parts[#parts + 1] = string.format('%.2f', (select(i, ...))) "
            "end "
            "  calls[#calls + 1] = table.concat(parts, ',') end end "
            "function take() local c = table.concat(calls, ' ') calls = {} return c end "
            "t = Engine.SceneObject.Find('Pad'):GetComponent('TouchBehaviour') "
            "local names = {'Start', 'OnDestroy', 'Update', 'OnMoveStart', 'OnMove', 'OnMoveEnd', "
            "'OnBtnTouchDownA',"
            "  'OnBtnPressedA', 'OnBtnUpA', 'OnBtnTouchDownB', 'OnBtnUpB'} "
            "local fs = {} for i, n in ipairs(names) do fs[i] = rec(n) end "
            "t:SetLuaBehaviourFunc(names, fs, 'pad')");
    }
    // The VM goes first because its Lua values, such as t, refer to objects that belong to the
    // engine.
    void TearDown() override {
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    std::string Take() { return Eval("take()"); }
    Engine::Input& In() { return engine->GetInput(); }

    Engine::Joystick* stick = nullptr;
};

TEST_F(TouchBehaviourTest, TheControlsReachTheScriptThroughTheEntries) {
    {
        // The block ends the lock before the script runs again, since console output takes the
        // same lock.
        std::lock_guard lock(linesLock);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, "SetLuaBehaviourFunc");
    }
    EXPECT_EQ(Eval("t.displayName"), "pad");
    Step();
    EXPECT_EQ(Take(), "Start");  // and never "Update": it is not listed with the dispatcher
    // The stick's centre is (100, 100) and its radius 50, so this pointer gives (125 - 100) / 50 =
    // 0.50 across and 0.00 up.
    In().PointerDown({125, 100});
    Step();
    In().PointerUp({125, 100});
    Step();
    EXPECT_EQ(Take(), "OnMoveStart OnMove,0.50,0.00 OnMove,0.50,0.00 OnMoveEnd");
    // Inside A's rectangle, which spans 400 to 450 across and 0 to 50 up.
    In().PointerDown({420, 20});
    Step();
    In().PointerUp({420, 20});
    Step();
    EXPECT_EQ(Take(), "OnBtnTouchDownA OnBtnPressedA OnBtnPressedA OnBtnUpA");
    // B's "pressed" is not bound: that entry does nothing.
    In().PointerDown({520, 20});
    // Press and release fall within one frame here, and both still reach the script.
    In().PointerUp({520, 20});
    Step();
    EXPECT_EQ(Take(), "OnBtnTouchDownB OnBtnUpB");
    RunLua("t:OnMove(0.25, -1) t:OnBtnPressedB()");
    EXPECT_EQ(Take(), "OnMove,0.25,-1.00");
    RunLua("Engine.Object.Destroy(t)");
    Step();
    EXPECT_EQ(Take(), "OnDestroy");
    // The wiring outlives the behaviour harmlessly.
    In().PointerDown({100, 100});
    Step();
    EXPECT_EQ(Take(), "");
}

TEST_F(TouchBehaviourTest, BindingANameTwiceRaises) {
    EXPECT_EQ(ErrorOf("t:SetLuaBehaviourFunc({'OnMove'}, {function() end}, 'again')"),
              "test.lua:1: SetLuaBehaviourFunc: the script function 'OnMove' is already bound");
    // The rejected call leaves the earlier display name in place; "again" is not taken over.
    EXPECT_EQ(Eval("t.displayName"), "pad");
}

}  // namespace
}  // namespace TesselFramework
