#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framework/core/TesselManager.h"
#include "framework/services/TimerTask.h"

namespace TesselFramework {

// Delayed and repeating callbacks on a coarse tick in game time (1 second by
// default, from the manager's first frame). Task ids start at 1 and are
// never reused. Visible to scripts.
class TimerManager : public TesselManager {
public:
    TimerManager() { doneTaskList.reserve(2); }
    const char* ClassName() const override { return "TimerManager"; }

    // A one-shot task, fired once `delayTime` seconds of ticks have passed.
    int AddTask(TimerTask::Action task, float delayTime);
    // A task fired every `delayTime` seconds of ticks until removed.
    int AddRepeatTask(TimerTask::Action task, float delayTime);
    // Removes at once; an unknown id does nothing.
    void RemoveTask(int taskId);
    // A paused task keeps its countdown and does not tick until resumed.
    void PauseTask(int taskId);
    void ResumeTask(int taskId);

    // Adds a tick schedule every `value` seconds of game time, first after
    // `value`; an earlier schedule keeps running (StopTimer first).
    void StartTimer(float value);
    // Cancels every schedule of this manager.
    void StopTimer();
    // What each tick subtracts from the countdowns.
    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }

protected:
    void Start() override { StartTimer(1); }

private:
    // One tick.
    void Run();
    TimerTask* Find(int taskId);

    float interval = 1.0f;
    int idGen = 1;
    std::map<int, std::shared_ptr<TimerTask>> taskMap;
    std::vector<int> doneTaskList;
};

}  // namespace TesselFramework
