/*
 * Drives the event system with simulated pointer moves, presses and releases, and compares the
 * exact sequence of events the UI objects receive. Each test builds its images, moves the pointer
 * through the fixture and then takes the log, which also empties it for the next stage. The order
 * of entries is part of what is checked, as is the pointer state left behind: drag flag, delta,
 * hovered object and selection.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EventRecorder.h"
#include "UiFixture.h"
#include "engine/ui/Selectable.h"

namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {
protected:
    // The recorder gets the address of this fixture's log, so objects made here write into one
    // sequence, told apart by name.
    Engine::SceneObject* Recorded(const std::string& name, Engine::SceneObject* parent, glm::vec2 position,
                                  glm::vec2 size) {
        Engine::SceneObject* object = MakeImage(name, parent, position, size);
        object->AddComponent<EventRecorder>(&log);
        return object;
    }
    // The log since the last call.
    Log Take() {
        Log out;
        // Swapping with an empty vector hands over the entries and clears the member without
        // moving it, so the pointers held by the recorders stay valid.
        out.swap(log);
        return out;
    }
    Log log;
};

TEST_F(EventSystemTest, APressAndReleaseOnOneElementClicks) {
    Recorded("button", canvasObject, {0, 0}, {100, 50});
    Move(At(0, 0));
    Down(At(0, 0));
    Up(At(1, 1));
    EXPECT_EQ(Take(), (Log{"button:Enter", "button:Down", "button:Up", "button:Click1"}));

    // Down and up within one frame still click.
    engine->GetInput().PointerDown(At(0, 0));
    // Both events are issued before the step, so neither may be lost or merged. The step of 1.0
    // also sets this press apart from the earlier one, hence Click1 and not Click2.
    engine->GetInput().PointerUp(At(0, 0));
    Step(1.0);
    EXPECT_EQ(Take(), (Log{"button:Down", "button:Up", "button:Click1"}));
}

TEST_F(EventSystemTest, PressesBubbleToTheNearestHandlerAndReleaseElsewhereDoesNotClick) {
    Engine::SceneObject* panel = Recorded("panel", canvasObject, {0, 0}, {300, 300});
    MakeImage("icon", panel, {0, 0}, {50, 50});  // no handlers of its own
    // The icon is hit first but has no handler, so the panel, its parent, takes the press. The
    // panel spans -150 to 150, so the release at 400 is outside it, yet the panel still gets Up
    // because it took the press.
    Down(At(0, 0));
    Up(At(400, 0));
    // The move out drags the panel; no click, and no drop with nothing under the pointer.
    EXPECT_EQ(Take(), (Log{"panel:Enter", "panel:Down", "panel:Exit", "panel:BeginDrag", "panel:Drag",
                           "panel:Up", "panel:EndDrag"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    // In x the parent covers -200 to 0, the child (placed relative to it) -175 to -125 and the
    // sibling 150 to 250.
    Engine::SceneObject* parent = Recorded("parent", canvasObject, {-100, 0}, {200, 200});
    Recorded("child", parent, {-50, 0}, {50, 50});
    Recorded("sibling", canvasObject, {200, 0}, {100, 100});
    Move(At(-150, 0));  // over the child
    EXPECT_EQ(Take(), (Log{"child:Enter", "parent:Enter"}));
    // The pointer stays within the parent, so leaving the child must not give the parent an Exit
    // or a second Enter.
    Move(At(-50, 0));  // the parent only
    EXPECT_EQ(Take(), (Log{"child:Exit"}));
    Move(At(200, 0));
    EXPECT_EQ(Take(), (Log{"parent:Exit", "sibling:Enter"}));
    Move(At(500, 0));
    EXPECT_EQ(Take(), (Log{"sibling:Exit"}));
    EXPECT_EQ(events->GetPointerEventData()->pointerEnter.Get(), nullptr);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndEndOnRelease) {
    Recorded("item", canvasObject, {0, 0}, {300, 300});
    Move(At(0, 0));
    Down(At(0, 0));
    Move(At(5, 0));  // under the threshold of 10 pixels
    // Drops the Enter and Down entries, so that the next check sees only what crossing the
    // threshold causes.
    Take();
    Move(At(15, 0));
    EXPECT_EQ(Take(), (Log{"item:BeginDrag", "item:Drag"}));
    EXPECT_TRUE(events->GetPointerEventData()->dragging);
    // The delta counts from the previous move, 15 - 5 = 10, and not from the press position, which
    // would give 15.
    EXPECT_EQ(events->GetPointerEventData()->delta, glm::vec2(10, 0));
    Move(At(40, 0));
    EXPECT_EQ(Take(), (Log{"item:Drag"}));
    // The item is still under the pointer at 40, so it is the drop target of its own drag; Drop
    // comes before EndDrag.
    Up(At(40, 0));
    // The pressed object handles the drag too, so its click stands.
    EXPECT_EQ(Take(), (Log{"item:Up", "item:Click1", "item:Drop", "item:EndDrag"}));
    EXPECT_FALSE(events->GetPointerEventData()->dragging);
}

TEST_F(EventSystemTest, ADragOfAnAncestorCancelsTheClickOfWhatWasPressed) {
    Engine::SceneObject* scroll = MakeImage("scroll", canvasObject, {0, 0}, {400, 400});
    scroll->AddComponent<DragOnly>(&log);
    Engine::SceneObject* button = MakeImage("button", scroll, {0, 0}, {100, 100});
    button->AddComponent<ClickOnly>(&log);
    Down(At(0, 0));
    // A move of 30 passes the threshold. The button has no drag handler, so the drag goes to its
    // parent, and as that is not the pressed object the click is dropped.
    Move(At(0, 30));
    Up(At(0, 30));
    EXPECT_EQ(Take(), (Log{"scroll:BeginDrag", "scroll:Drag", "scroll:EndDrag"}));
    // Without a move in between, the same button does click, so the drag above was what suppressed
    // it.
    Down(At(0, 0));
    Up(At(0, 0));
    EXPECT_EQ(Take(), (Log{"button:Click"}));
}

TEST_F(EventSystemTest, QuickPressesOnOneObjectCountClicks) {
    Recorded("button", canvasObject, {0, 0}, {100, 100});
    Down(At(0, 0));
    Up(At(0, 0));
    Down(At(0, 0));
    Up(At(0, 0));
    // Breaks the run of quick presses, so the third click counts as 1 again and not as 3.
    Step(1.0);
    Down(At(0, 0));
    Up(At(0, 0));
    Log clicks;
    for (const std::string& line : Take())
        if (line.find("Click") != std::string::npos) clicks.push_back(line);
    EXPECT_EQ(clicks, (Log{"button:Click1", "button:Click2", "button:Click1"}));
}

TEST_F(EventSystemTest, AFailingHandlerIsReportedAndTheOthersStillRun) {
    Engine::SceneObject* button = Recorded("button", canvasObject, {0, 0}, {100, 100});
    button->GetComponent<EventRecorder>()->throwOnDown = true;
    // Added after the flag was set on the first recorder, so just one of the two throws. Both
    // write the same name, so a count of 2 shows that the second one ran as well.
    button->AddComponent<EventRecorder>(&log);
    Down(At(0, 0));
    Up(At(0, 0));
    const Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "button:Down"), 2);
    // The exception does not cancel the press either: the release still clicks on both recorders.
    EXPECT_EQ(std::count(got.begin(), got.end(), "button:Click1"), 2);
    // The captured lines are read under their lock, held here to the end of the test.
    std::lock_guard lock(linesLock);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Line& l) {
        return l.type == Engine::LogType::Exception && l.text.find("handler failed") != std::string::npos;
    }));
}

TEST_F(EventSystemTest, DestroyingThePressedObjectEndsItsGestureQuietly) {
    Engine::SceneObject* item = Recorded("item", canvasObject, {0, 0}, {100, 100});
    Down(At(0, 0));
    Move(At(20, 0));
    engine->Destroy(item);
    // Runs the frame after the destroy request before the log is cleared, so events logged up to
    // then do not count against the final check.
    Step();
    Take();
    Move(At(30, 0));
    Up(At(30, 0));
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(events->GetPointerEventData()->dragging);
}

TEST_F(EventSystemTest, APressSelectsTheNearestSelectable) {
    Engine::SceneObject* a = MakeImage("a", canvasObject, {-100, 0}, {100, 100});
    auto* first = a->AddComponent<Engine::Selectable>();
    MakeImage("b", canvasObject, {100, 0}, {100, 100})->AddComponent<Engine::Selectable>();
    Down(At(-100, 0));
    Up(At(-100, 0));
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), a);
    EXPECT_EQ(first->GetSelectionState(), Engine::Selectable::SelectionState::Selected);
    // There is no release after this press: the selection moves on the press itself, and the
    // former selection returns to Normal.
    Down(At(100, 0));
    EXPECT_EQ(events->GetCurrentSelectedGameObject()->GetName(), "b");
    EXPECT_EQ(first->GetSelectionState(), Engine::Selectable::SelectionState::Normal);
}

}  // namespace
