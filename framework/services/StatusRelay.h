#pragma once
#include <atomic>
#include <functional>
#include <memory>

namespace TesselFramework {

// Brings a worker task's progress to the main thread: calls a callback once
// per frame while the task's status is 0 (running), and one last time once
// it has changed. It owns the callback, so a script function is released
// on the main thread, never on the worker.
class StatusRelay {
public:
    using Callback = std::function<void()>;

    // Main thread: the first call is on the next frame. `status` is a field
    // of `task`, which the relay keeps alive for as long as it runs.
    static void Start(std::shared_ptr<const void> task, const std::atomic<int>& status, Callback callback);

    // `status` now, or, inside a relay's callback for that same status, the
    // value the relay acted on: a task finishing between the relay's look
    // and the callback's cannot make the callback see the end twice.
    static int Read(const std::atomic<int>& status);

    void operator()() const;

private:
    StatusRelay(std::shared_ptr<const std::atomic<int>> status, Callback callback);

    std::shared_ptr<const std::atomic<int>> m_status;
    Callback m_callback;
};

}  // namespace TesselFramework
