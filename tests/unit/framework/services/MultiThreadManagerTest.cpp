/*
 * Checks the two services of MultiThreadManager: queuing actions from any thread to run on the
 * main thread during an update, and running tasks on threads of their own. Action tests queue work
 * and call Step to have it run. Task tests cannot rely on frames, so they poll with WaitFor,
 * watching atomics or a weak pointer that expires once the last owner lets go of the task. Errors
 * thrown by either kind of work are looked up in the captured console lines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/ManagerName.h"
#include "framework/services/AsyncTask.h"
#include "framework/services/MultiThreadManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

class MultiThreadManagerTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        AddManager<MultiThreadManager>(ManagerName::MultiThread);
    }
};

// A task whose work is a function, and which stops when closed.
class FunctionTask : public AsyncTask {
public:
    // The work receives the task itself, so that it can poll closed and return early.
    explicit FunctionTask(std::function<void(FunctionTask&)> work) : m_work(std::move(work)) {}
    void Run() override { m_work(*this); }
    void Close() override { closed = true; }
    // Atomic because Close sets it from another thread than the one in Run.
    std::atomic<bool> closed{false};

private:
    std::function<void(FunctionTask&)> m_work;
};

TEST_F(MultiThreadManagerTest, ActionsFromWorkerThreadsRunAtTheNextUpdateInQueueOrder) {
    Step();
    const auto mainThread = std::this_thread::get_id();
    // No lock is needed as long as the actions run on the main thread, which allOnMain verifies.
    std::vector<std::pair<int, int>> ran;  // (thread, sequence), touched on the main thread only
    bool allOnMain = true;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            // t and i are captured by value, since the actions run after these loops have ended.
            for (int i = 0; i < 200; ++i)
                MultiThreadManager::RunOnMainThread([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ran.emplace_back(t, i);
                });
        });
    // Joining first guarantees that the 4 x 200 = 800 actions are queued before the update, so one
    // Step has to run them all.
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the update

    Step();
    ASSERT_EQ(ran.size(), 800u);
    EXPECT_TRUE(allOnMain);
    int next[4] = {0, 0, 0, 0};
    // Only the order within a producer is fixed; how the four producers interleave is up to the
    // scheduler. next[t] is the sequence number expected next from thread t.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST_F(MultiThreadManagerTest, AnActionQueuedByAnActionRunsOneFrameLater) {
    Step();
    std::vector<std::string> ran;
    // The inner action is queued while the batch is running. It must wait for the next frame, so
    // an action that keeps requeuing itself cannot hold up a frame forever.
    MultiThreadManager::RunOnMainThread([&] {
        ran.push_back("first");
        MultiThreadManager::RunOnMainThread([&] { ran.push_back("second"); });
    });
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MultiThreadManagerTest, AFailingActionEndsItsBatchAndTheRestIsDropped) {
    Step();
    std::vector<int> ran;
    MultiThreadManager::RunOnMainThread([&] { ran.push_back(1); });
    MultiThreadManager::RunOnMainThread([] { throw std::runtime_error("action failed"); });
    MultiThreadManager::RunOnMainThread([&] { ran.push_back(3); });
    // The second Step shows that the action behind the failing one is dropped and not merely
    // postponed.
    Step();
    Step();
    EXPECT_EQ(ran, std::vector<int>{1});
    bool reported = false;
    for (const auto& line : Lines())
        reported |= line.type == Engine::LogType::Exception && line.text == "action failed";
    EXPECT_TRUE(reported);
}

TEST_F(MultiThreadManagerTest, ActionsQueuedWithoutALiveManagerNeverRun) {
    StartEngine(persistent.string());  // the old manager is gone, no new one yet
    bool ran = false;
    // Queued between the two managers, so the new one must not pick it up.
    MultiThreadManager::RunOnMainThread([&] { ran = true; });
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    Step();
    Step();
    EXPECT_FALSE(ran);
}

TEST_F(MultiThreadManagerTest, TwoTasksRunAtTheSameTimeOnTwoThreads) {
    std::atomic<int> arrived{0};
    std::atomic<int> sawBoth{0};
    std::atomic<int> finished{0};
    auto work = [&](FunctionTask&) {
        arrived++;
        // Both tasks wait here for each other. Run one after the other, the first would give up
        // after the time limit without seeing the second, and sawBoth would end at 1.
        if (WaitFor([&] { return arrived.load() == 2; })) sawBoth++;
        finished++;
    };
    auto a = std::make_shared<FunctionTask>(work);
    auto b = std::make_shared<FunctionTask>(work);
    MultiThreadManager::AddAsyncTask(a);
    MultiThreadManager::AddAsyncTask(b);
    ASSERT_TRUE(WaitFor([&] { return finished.load() == 2; }));
    EXPECT_EQ(sawBoth.load(), 2);
    EXPECT_TRUE(HasLine(Engine::LogType::Log, "AddTask:TesselFramework.(anonymous namespace).FunctionTask"));
}

TEST_F(MultiThreadManagerTest, AFailingRunStillRemovesItsTaskAndTheProcessGoesOn) {
    auto task = std::make_shared<FunctionTask>([](FunctionTask&) { throw Engine::IoError("disk gone"); });
    std::weak_ptr<AsyncTask> watch = task;
    // Moved, not copied: a reference kept by the test would stop watch from ever expiring.
    MultiThreadManager::AddAsyncTask(std::move(task));
    // The list and the thread held the only references left.
    ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));
    bool removed = false;
    bool reported = false;
    for (const auto& line : Lines()) {
        // Only the start is compared, as the message ends with a task count.
        removed |= line.text.starts_with(
            "RemoveTask:TesselFramework.(anonymous namespace).FunctionTask, TaskCount:");
        reported |= line.type == Engine::LogType::Exception && line.text == "IoError: disk gone";
    }
    EXPECT_TRUE(removed);
    EXPECT_TRUE(reported);
}

TEST_F(MultiThreadManagerTest, ShutdownClosesEveryRunningTask) {
    // This work returns early only once Close has been called, so the task is still running when
    // the engine stops.
    auto task = std::make_shared<FunctionTask>(
        [](FunctionTask& self) { WaitFor([&] { return self.closed.load(); }); });
    std::weak_ptr<AsyncTask> watch = task;
    MultiThreadManager::AddAsyncTask(task);
    StopEngine();
    EXPECT_TRUE(task->closed.load());
    // Dropping the test's own reference leaves the expiry of watch to depend on the worker
    // finishing.
    task.reset();
    EXPECT_TRUE(WaitFor([&] { return watch.expired(); }));
}

TEST_F(MultiThreadManagerTest, AddingANullTaskRaises) {
    EXPECT_THROW(MultiThreadManager::AddAsyncTask(nullptr), Engine::NullObjectError);
}

}  // namespace
}  // namespace TesselFramework
