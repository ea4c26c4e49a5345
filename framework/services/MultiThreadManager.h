#pragma once
#include <functional>
#include <memory>

#include "framework/core/TesselManager.h"
#include "framework/services/AsyncTask.h"

namespace TesselFramework {

// Runs worker tasks on background threads and brings work back to the main
// thread. The queue and the task list are shared by the process.
class MultiThreadManager : public TesselManager {
public:
    using Action = std::function<void()>;

    const char* ClassName() const override { return "MultiThreadManager"; }

    // Any thread: queues `action` for the next per-frame update on the main
    // thread. Dropped when no manager is alive, since nothing would run it.
    static void RunOnMainThread(Action action);
    // Any thread: lists the task and starts a detached thread running its Execute.
    static void AddAsyncTask(std::shared_ptr<AsyncTask> runnable);
    // Any thread: takes the task off the list.
    static void FinishTask(const AsyncTask& runnable);

protected:
    void Awake() override;
    // Runs the actions queued since the last frame, in queue order.
    void Update() override;
    // Closes every task still running.
    void OnDestroy() override;
};

}  // namespace TesselFramework
