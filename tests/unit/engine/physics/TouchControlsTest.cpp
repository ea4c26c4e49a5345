/*
 * Feeds pointer input to an on-screen stick and a button and checks the callbacks they fire. SetUp
 * connects the listeners of both controls to one shared log, so a test sees the order of the calls
 * as well as their values. Tests send pointer events through In(), call Step to have the controls
 * handle them, then read the log with Take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/touch/Joystick.h"
#include "engine/touch/TouchButton.h"
#include "unit/engine/EngineFixture.h"

namespace {

using Log = std::vector<std::string>;

class TouchControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* controls = engine->CreateSceneObject("Controls");
        stick = controls->AddComponent<Engine::Joystick>();
        stick->center = glm::vec2(100, 100);
        stick->radius = 50;
        stick->onMoveStart.AddPersistentListener([this] { log.push_back("start"); });
        stick->onMove.AddPersistentListener(
            [this](float x, float y) { log.push_back("move " + Round(x) + " " + Round(y)); });
        stick->onMoveEnd.AddPersistentListener([this] { log.push_back("end"); });
        button = controls->AddComponent<Engine::TouchButton>();
        button->buttonName = "A";
        // Laid out as x, y, width, height: the button spans 500 to 580 across and 50 to 90 in y,
        // so a press at 540,70 hits and one at 581,70 misses.
        button->rect = glm::vec4(500, 50, 80, 40);
        button->onTouchDown.AddPersistentListener([this] { log.push_back("A down"); });
        button->onPressed.AddPersistentListener([this] { log.push_back("A pressed"); });
        button->onUp.AddPersistentListener([this] { log.push_back("A up"); });
        Step();
    }
    // Two fixed decimals let the tests compare floats as exact strings; snprintf cuts off anything
    // longer than the buffer.
    static std::string Round(float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
    Log Take() {
        Log out;
        // The swap leaves the member empty, so the next Take starts from here.
        out.swap(log);
        return out;
    }
    Engine::Input& In() { return engine->GetInput(); }

    Engine::Joystick* stick = nullptr;
    Engine::TouchButton* button = nullptr;
    Log log;
};

TEST_F(TouchControlsTest, TheStickReportsItsOffsetWhileHeldAndClampsItToTheCircle) {
    In().PointerDown({110, 100});
    Step();
    // The offset is divided by the radius: (110 - 100) / 50 = 0.20.
    EXPECT_EQ(Take(), (Log{"start", "move 0.20 0.00"}));
    Step();
    EXPECT_EQ(Take(), Log{"move 0.20 0.00"});  // every frame while held
    In().PointerMove({100, 75});
    Step();
    EXPECT_EQ(Take(), Log{"move 0.00 -0.50"});
    // Unclamped, this would be (300 - 100) / 50 = 4.
    In().PointerMove({300, 100});  // far outside: clamped to the rim
    Step();
    EXPECT_EQ(Take(), Log{"move 1.00 0.00"});
    In().PointerUp({300, 100});
    Step();
    // The frame of the release still reports a last move before the end.
    EXPECT_EQ(Take(), (Log{"move 1.00 0.00", "end"}));
    EXPECT_FALSE(stick->IsMoving());
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TouchControlsTest, PressesOutsideAreIgnoredAndATapGivesAWholeMove) {
    In().PointerDown({10, 10});
    Step();
    In().PointerMove({100, 100});  // sliding onto the stick does not start it
    Step();
    In().PointerUp({100, 100});
    Step();
    EXPECT_EQ(Take(), Log{});
    // Press and release both arrive before one Step, and neither may be lost: (140 - 100) / 50 =
    // 0.80.
    In().PointerDown({100, 140});
    In().PointerUp({100, 140});
    Step();
    EXPECT_EQ(Take(), (Log{"start", "move 0.00 0.80", "end"}));
}

TEST_F(TouchControlsTest, AButtonFiresDownPressedEachFrameAndUpWhereverReleased) {
    In().PointerDown({540, 70});
    Step();
    EXPECT_EQ(Take(), (Log{"A down", "A pressed"}));
    // Leaving the rect doesn't release the button; it stays pressed until the pointer goes up.
    In().PointerMove({0, 0});
    Step();
    EXPECT_EQ(Take(), Log{"A pressed"});
    In().PointerUp({0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"A pressed", "A up"}));
    In().PointerDown({581, 70});  // just outside
    Step();
    In().PointerUp({581, 70});
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TouchControlsTest, DisablingAControlMidPressEndsIt) {
    In().PointerDown({100, 100});
    Step();
    Take();
    stick->SetEnabled(false);
    EXPECT_EQ(Take(), Log{"end"});
    In().PointerDown({540, 70});
    In().PointerUp({540, 70});
    // The last of the three events is a press, so the button is held when it gets disabled. The up
    // then comes from SetEnabled, without another Step.
    In().PointerDown({540, 70});
    Step();
    Take();
    button->SetEnabled(false);
    EXPECT_EQ(Take(), Log{"A up"});
}

}  // namespace
