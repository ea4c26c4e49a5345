/*
 * Drives coroutines owned by a component through hand-stepped frames and checks when they resume,
 * what stops them and how their errors surface. The component's log takes entries from both the
 * coroutine and LateUpdate, so the order of entries shows the order within a frame. Timed waits
 * are counted in steps of 0.25 s, four to a second of game time at normal scale. The coroutines
 * write through references, so the targets have to outlive the last resume.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace {

using Engine::EndOfFrame;
using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitSeconds;

class Host : public Engine::Component {
public:
    void LateUpdate() override { log.push_back("late"); }
    std::vector<std::string> log;
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine->CreateSceneObject("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

Routine Frames(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await EndOfFrame();
    log.push_back("end-of-frame");
}

TEST_F(RoutineTest, StartRunsToFirstWaitThenResumesAtFramePoints) {
    auto handle = host->StartRoutine(Frames(host->log));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));  // ran at once up to its wait
    EXPECT_TRUE(handle.IsRunning());
    Step();
    // Next-frame waits resume before the late pass; end-of-frame after it.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frame", "late", "end-of-frame"}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Seconds(int& ticks) {
    // The loop has no exit, so the routine runs until it is stopped from outside.
    for (;;) {
        co_await WaitSeconds(1.0);
        ++ticks;
    }
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTimeAndStopsWithTimeScaleZero) {
    int ticks = 0;
    host->StartRoutine(Seconds(ticks));
    // Three steps give 0.75 s, short of the wait; the fourth reaches 1.0 s and ticks.
    for (int i = 0; i < 3; ++i) Step(0.25);
    EXPECT_EQ(ticks, 0);
    Step(0.25);
    EXPECT_EQ(ticks, 1);
    engine->SetTimeScale(0.0);
    for (int i = 0; i < 30; ++i) Step(0.25);
    EXPECT_EQ(ticks, 1);
    engine->SetTimeScale(2.0);
    // At scale 2 each step counts as 0.5 s, so two steps complete the next second.
    for (int i = 0; i < 2; ++i) Step(0.25);
    EXPECT_EQ(ticks, 2);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log) {
    // Child runs at once up to its own wait, and its end resumes this routine in the same frame,
    // ahead of LateUpdate.
    co_await Child(log);
    log.push_back("parent done");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    host->StartRoutine(Parent(host->log));
    EXPECT_EQ(host->log, (std::vector<std::string>{"child"}));
    Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child done", "parent done", "late"}));
}

Routine Failing() {
    // The wait moves the throw out of StartRoutine and into a later frame.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ErrorEndsOnlyThatRoutineAndIsReported) {
    int ticks = 0;
    host->StartRoutine(Failing());
    host->StartRoutine(Seconds(ticks));
    for (int i = 0; i < 4; ++i) Step(0.25);
    EXPECT_EQ(ticks, 1);
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) {
        return l.type == Engine::LogType::Exception && l.text == "routine failed";
    }));
}

TEST_F(RoutineTest, StopOneOrAllAndDisableStops) {
    int a = 0, b = 0;
    auto ha = host->StartRoutine(Seconds(a));
    auto hb = host->StartRoutine(Seconds(b));
    host->StopRoutine(ha);
    for (int i = 0; i < 4; ++i) Step(0.25);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    host->StopAllRoutines();
    EXPECT_FALSE(hb.IsRunning());
    host->StartRoutine(Seconds(a));
    host->SetEnabled(false);
    // Twenty steps are five seconds, enough for five ticks had the routine survived the disable.
    for (int i = 0; i < 20; ++i) Step(0.25);
    EXPECT_EQ(a, 0);
    // Destroying the owner while a routine waits must leave nothing dangling.
    host->SetEnabled(true);
    host->StartRoutine(Seconds(a));
    engine->Destroy(host->GetSceneObject());
    for (int i = 0; i < 20; ++i) Step(0.25);
    EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunInGameTimeAndCancel) {
    int once = 0, repeat = 0;
    host->Invoke("once", [&] { ++once; }, 0.5);
    host->InvokeRepeating("tick", [&] { ++repeat; }, 1.0, 1.0);
    EXPECT_TRUE(host->IsInvoking("tick"));
    // In 2.5 s the single call fires at 0.5 s and the repeating one at 1.0 and 2.0 s, with the
    // next due at 3.0 s.
    for (int i = 0; i < 10; ++i) Step(0.25);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 2);
    engine->SetTimeScale(0.0);
    for (int i = 0; i < 10; ++i) Step(0.25);
    EXPECT_EQ(repeat, 2);
    engine->SetTimeScale(1.0);
    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    // Another 2.5 s would pass the 3.0 s mark, so an unchanged count shows that the cancel worked.
    for (int i = 0; i < 10; ++i) Step(0.25);
    EXPECT_EQ(repeat, 2);
}

}  // namespace
