#pragma once
#include <memory>
#include <string>

namespace TesselFramework {

// A unit of work that MultiThreadManager::AddAsyncTask runs on a background
// thread of its own. Results go back to the main thread through
// MultiThreadManager::RunOnMainThread.
class AsyncTask : public std::enable_shared_from_this<AsyncTask> {
public:
    virtual ~AsyncTask() = default;

    // The work, on the task's thread.
    virtual void Run() = 0;
    // Asks the task to stop; called on the main thread at shutdown.
    virtual void Close() = 0;

    // The thread's entry point: runs Run, then leaves the task list whether
    // Run returned or raised. An error from Run goes to the engine console as
    // an uncaught exception; it never ends the process.
    void Execute();

    // The task's text in the task manager's console lines: its class name.
    virtual std::string ToString() const;
};

}  // namespace TesselFramework
