#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace Engine {

// Work on a thread of its own. The work is told when its owner no longer
// wants the result, so it can stop early; destroying the job waits for it.
class BackgroundJob {
public:
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    explicit BackgroundJob(Work work);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // True once the work has returned or raised; what it wrote is then visible.
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }
    // What the work raised, once finished; null when it returned.
    std::exception_ptr GetError() const { return m_error; }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    std::exception_ptr m_error;
    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace Engine
