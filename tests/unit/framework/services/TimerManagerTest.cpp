/*
 * Checks when TimerManager runs its delayed and repeating tasks. Tasks are counted down by ticks,
 * not by frames: a tick takes the current interval off each running countdown, and a task fires on
 * the tick that uses up its delay. RunToTick moves the engine in quarter-second frames to a given
 * tick, so tests can name the tick on which something must happen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ManagerName.h"
#include "framework/services/TimerManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

class TimerManagerTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        timers = AddManager<TimerManager>(ManagerName::Timer);
        Step();  // first frame: the default one-second schedule starts, first tick at 1.25
    }
    // Runs frames of a quarter second up to and including tick n (ticks at 1.25, 2.25, ...).
    void RunToTick(int n) {
        // From 0.25, RunToTick(1) runs four frames and stops at 1.25. The small tolerance keeps
        // rounding from adding a frame.
        while (m_now < n + 0.25 - 1e-9) {
            Step(0.25);
            m_now += 0.25;
        }
    }
    TimerManager* timers = nullptr;

private:
    // Starts at 0.25 for the frame run in SetUp. It counts the frames' time, not the engine's
    // scaled time.
    double m_now = 0.25;
};

TEST_F(TimerManagerTest, DelaysAreRaisedToWholeTicks) {
    struct Case {
        float delay;
        bool repeat;
        std::vector<int> firesAt;  // tick numbers, through tick 4
    };
    // A delay of 2.5 goes 1.5, 0.5, -0.5 and so fires on tick 3. Zero and negative delays fire on
    // the first tick, and a repeat of 0.5 fires once per tick, not twice.
    const Case cases[] = {
        {1.0f, false, {1}},  {2.5f, false, {3}},         {0.0f, false, {1}},
        {-3.0f, false, {1}}, {0.5f, true, {1, 2, 3, 4}}, {2.0f, true, {2, 4}},
    };
    std::vector<std::vector<int>> fired(std::size(cases));
    int tick = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // i is copied because the callback outlives the loop; tick is taken by reference so that
        // it reads the tick being run.
        auto record = [&, i] { fired[i].push_back(tick); };
        if (cases[i].repeat)
            timers->AddRepeatTask(record, cases[i].delay);
        else
            timers->AddTask(record, cases[i].delay);
    }
    // The loop counter is the variable the callbacks record, so it is set before the frames of
    // that tick run.
    for (tick = 1; tick <= 4; ++tick) RunToTick(tick);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(fired[i], cases[i].firesAt) << "case " << i;
}

TEST_F(TimerManagerTest, IdsStartAtOneAndAreNeverReused) {
    EXPECT_EQ(timers->AddTask([] {}, 1), 1);
    EXPECT_EQ(timers->AddRepeatTask([] {}, 1), 2);
    // Removing a task twice, or an id never given out, is ignored, and 2 is not handed out again.
    timers->RemoveTask(2);
    timers->RemoveTask(2);
    timers->RemoveTask(99);
    EXPECT_EQ(timers->AddTask([] {}, 1), 3);
}

TEST_F(TimerManagerTest, RemovedTaskNeverFires) {
    int fired = 0;
    const int id = timers->AddRepeatTask([&] { fired++; }, 1);
    RunToTick(1);
    timers->RemoveTask(id);
    RunToTick(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, TasksAddedOrRemovedInsideATick) {
    std::vector<std::string> fired;
    int victim = 0;
    int self = 0;
    // victim and self are captured by reference, since their ids are known only after the tasks
    // have been added.
    timers->AddTask(
        [&] {
            fired.push_back("first");
            timers->RemoveTask(victim);                             // due later in this same tick
            timers->AddTask([&] { fired.push_back("added"); }, 0);  // ticks from the next tick on
        },
        1);
    victim = timers->AddTask([&] { fired.push_back("victim"); }, 1);
    self = timers->AddRepeatTask(
        [&] {
            fired.push_back("self");
            timers->RemoveTask(self);
        },
        2);
    RunToTick(1);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    // On tick 2 self runs before added because it was registered earlier. Tick 3 brings nothing
    // new: added was a single task and self removed itself.
    RunToTick(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "self", "added"}));
}

TEST_F(TimerManagerTest, ACallbackErrorIsReportedAndTheTaskGoesOn) {
    int calls = 0;
    timers->AddRepeatTask(
        [&] {
            calls++;
            throw std::runtime_error("bad callback");
        },
        1);
    RunToTick(2);
    EXPECT_EQ(calls, 2);
    // The prefix and the exception's text are joined without a space.
    EXPECT_TRUE(HasLine(Engine::LogType::Error, "execute task errorbad callback"));
}

TEST_F(TimerManagerTest, ASecondScheduleAddsToTheFirst) {
    int fired = 0;
    timers->AddTask([&] { fired++; }, 3);  // falls by 1.5 per second with both schedules
    // The default schedule alone would take 0.5 at each of its two ticks, 1 in all from a delay of
    // 3, so firing by tick 2 depends on the added schedule.
    timers->StartTimer(0.5f);
    EXPECT_FLOAT_EQ(timers->Interval(), 0.5f);
    RunToTick(1);
    EXPECT_EQ(fired, 0);
    RunToTick(2);  // 2.25 s: three half ticks and two default ticks at 0.5 each
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, StopTimerStopsEveryScheduleAndTimeScaleZeroFreezesTicks) {
    int fired = 0;
    timers->AddRepeatTask([&] { fired++; }, 1);
    engine->SetTimeScale(0);
    // These frames pass without ticks, so from here the tick numbers no longer match the manager's
    // own ticks. That is why the count below is only required to be above 0.
    RunToTick(3);
    EXPECT_EQ(fired, 0);
    engine->SetTimeScale(1);
    RunToTick(5);
    EXPECT_GT(fired, 0);
    const int before = fired;
    timers->StopTimer();
    RunToTick(8);
    EXPECT_EQ(fired, before);
}

TEST_F(TimerManagerTest, APausedTaskKeepsItsCountdownUntilResumed) {
    int fired = 0;
    const int id = timers->AddTask([&] { fired++; }, 2);
    // One of the two seconds is used up here. The pause keeps the other through tick 4, and the
    // task fires on the first tick after it resumes.
    RunToTick(1);
    timers->PauseTask(id);
    timers->PauseTask(1234);  // unknown ids are ignored
    RunToTick(4);
    EXPECT_EQ(fired, 0);
    timers->ResumeTask(id);
    RunToTick(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, WritingTheIntervalChangesTheAmountNotTheSchedule) {
    int fired = 0;
    timers->AddTask([&] { fired++; }, 4);
    // Ticks still come once a second but now take off 2 each: 4, 2, 0, so the task fires on tick 2
    // instead of tick 4.
    timers->SetInterval(2);
    RunToTick(1);
    EXPECT_EQ(fired, 0);
    RunToTick(2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace TesselFramework
