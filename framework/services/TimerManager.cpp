#include "framework/services/TimerManager.h"

namespace TesselFramework {

namespace {
constexpr const char* kTickName = "Run";
}

int TimerManager::AddTask(TimerTask::Action task, float delayTime) {
    const int id = idGen++;
    taskMap.emplace(id, std::make_shared<TimerTask>(std::move(task), delayTime));
    return id;
}

int TimerManager::AddRepeatTask(TimerTask::Action task, float delayTime) {
    const int id = idGen++;
    taskMap.emplace(id, std::make_shared<TimerTask>(std::move(task), delayTime, true));
    return id;
}

void TimerManager::RemoveTask(int taskId) {
    taskMap.erase(taskId);
}

TimerTask* TimerManager::Find(int taskId) {
    auto it = taskMap.find(taskId);
    return it == taskMap.end() ? nullptr : it->second.get();
}

void TimerManager::PauseTask(int taskId) {
    if (TimerTask* task = Find(taskId)) task->Pause();
}

void TimerManager::ResumeTask(int taskId) {
    if (TimerTask* task = Find(taskId)) task->Resume();
}

void TimerManager::StartTimer(float value) {
    interval = value;
    InvokeRepeating(
        kTickName, [this] { Run(); }, value, value);
}

void TimerManager::StopTimer() {
    CancelInvoke(kTickName);
}

void TimerManager::Run() {
    if (taskMap.empty()) return;
    // Callbacks may add and remove tasks: walk the ids present when the tick
    // began, so a task added during the tick first ticks at the next one.
    std::vector<int> ids;
    ids.reserve(taskMap.size());
    for (const auto& entry : taskMap) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = taskMap.find(id);
        if (it == taskMap.end()) continue;             // removed by an earlier callback
        std::shared_ptr<TimerTask> task = it->second;  // alive even if its callback removes it
        if (task->Done())
            doneTaskList.push_back(id);
        else if (task->Stop())
            continue;
        task->Tick(interval);
    }
    for (int id : doneTaskList) taskMap.erase(id);
    doneTaskList.clear();
}

}  // namespace TesselFramework
