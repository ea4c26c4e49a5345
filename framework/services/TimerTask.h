#pragma once
#include <functional>

namespace TesselFramework {

// A delayed or repeating callback counted down by the timer manager's tick.
class TimerTask {
public:
    using Action = std::function<void()>;

    TimerTask(Action task, float countTime) : TimerTask(std::move(task), countTime, false) {}
    TimerTask(Action task, float countTime, bool repeat)
        : countTime(countTime), task(std::move(task)), cd(countTime), repeat(repeat) {}

    // Counts down by `dt`; at zero or below runs the callback, then starts
    // over (repeating) or is done (one-shot). A callback error goes to the
    // engine console as "execute task error" followed by its message.
    void Tick(float dt);
    // A paused task keeps its countdown and is skipped by the tick.
    void Pause() { m_stop = true; }
    void Resume() { m_stop = false; }

    bool Done() const { return m_done; }
    bool Stop() const { return m_stop; }

private:
    float countTime;
    Action task;
    float cd;
    bool repeat;
    bool m_done = false;
    bool m_stop = false;
};

}  // namespace TesselFramework
