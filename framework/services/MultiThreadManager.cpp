#include "framework/services/MultiThreadManager.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "framework/core/StringFormat.h"

namespace TesselFramework {

namespace {

struct SharedState {
    std::mutex obj;  // guards actions, taskList and liveManagers
    std::vector<MultiThreadManager::Action> actions;
    std::vector<MultiThreadManager::Action> runningActions;  // main thread only
    std::vector<std::shared_ptr<AsyncTask>> taskList;
    int liveManagers = 0;
};

// Never destroyed: detached worker threads may still finish while the
// process exits.
SharedState& State() {
    static SharedState* state = new SharedState;
    return *state;
}

}  // namespace

void MultiThreadManager::RunOnMainThread(Action action) {
    SharedState& s = State();
    std::lock_guard lock(s.obj);
    if (s.liveManagers > 0) s.actions.push_back(std::move(action));
}

void MultiThreadManager::AddAsyncTask(std::shared_ptr<AsyncTask> runnable) {
    if (!runnable) throw Engine::NullObjectError("AddAsyncTask: task is null");
    Engine::Console::Instance().Log(StringFormat::Format("AddTask:{0}", runnable->ToString()));
    SharedState& s = State();
    {
        std::lock_guard lock(s.obj);
        s.taskList.push_back(runnable);
    }
    try {
        std::thread([runnable] { runnable->Execute(); }).detach();
    } catch (...) {
        FinishTask(*runnable);  // no thread: the task will never finish by itself
        throw;
    }
}

void MultiThreadManager::FinishTask(const AsyncTask& runnable) {
    SharedState& s = State();
    std::string name = runnable.ToString();
    size_t count;
    {
        std::lock_guard lock(s.obj);
        auto it =
            std::find_if(s.taskList.begin(), s.taskList.end(), [&](auto& t) { return t.get() == &runnable; });
        if (it != s.taskList.end()) s.taskList.erase(it);
        count = s.taskList.size();
    }
    Engine::Console::Instance().Log(StringFormat::Format("RemoveTask:{0}, TaskCount:{1}", name, count));
}

void MultiThreadManager::Awake() {
    SharedState& s = State();
    std::lock_guard lock(s.obj);
    s.liveManagers++;
}

void MultiThreadManager::Update() {
    SharedState& s = State();
    {
        std::lock_guard lock(s.obj);
        s.runningActions.clear();
        s.runningActions.swap(s.actions);
    }
    // An action that raises ends this batch; the next update drops the rest.
    for (size_t i = 0; i < s.runningActions.size(); ++i) s.runningActions[i]();
    s.runningActions.clear();
}

void MultiThreadManager::OnDestroy() {
    SharedState& s = State();
    std::vector<std::shared_ptr<AsyncTask>> running;
    {
        std::lock_guard lock(s.obj);
        running = s.taskList;
        if (--s.liveManagers == 0) s.actions.clear();
    }
    // Closed outside the lock: a task may finish, and leave the list, meanwhile.
    for (auto& task : running) GetEngine().Guard(this, "OnDestroy", [&] { task->Close(); });
}

}  // namespace TesselFramework
