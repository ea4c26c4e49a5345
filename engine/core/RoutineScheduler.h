/*
 * Keeps coroutines alive across frames and resumes them at two points, one for frame waits and one
 * for the end of the frame. A started routine stays in m_roots until it ends or is stopped. While
 * it waits, its innermost suspended handle sits in a wait list beside the context shared by the
 * whole chain.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine {

// Owns started routines and the lists of those waiting for a frame point.
class RoutineScheduler {
public:
    using ErrorReporter = std::function<void(Component* owner, std::exception_ptr error)>;

    RoutineScheduler(const Time& time, ErrorReporter reporter);
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);

    // Frame points.
    void ResumeFrameWaits();  // next-frame, seconds and predicate waits
    void ResumeEndOfFrame();

    size_t RunningCount() const { return m_roots.size(); }

    // Used by the awaiters.
    enum class WaitKind { NextFrame, Seconds, EndOfFrame, Until };
    void Enqueue(WaitKind kind, Routine::Handle h, double seconds = 0.0, std::function<bool()> until = {});

private:
    struct Waiting {
        // Not owned, and valid only while the context is not stopped.
        std::coroutine_handle<> handle;
        std::shared_ptr<detail::RoutineContext> context;
        // The frame in which the wait began; frame waits need a later one.
        int64_t queuedFrame;
        // Scaled game time from which a frame wait may end; negative means no time check.
        double wakeTime;
        std::function<bool()> until;
    };
    void Resume(Waiting& w);
    void FinishIfDone(const std::shared_ptr<detail::RoutineContext>& ctx);
    void Remove(uint64_t id);

    const Time& m_time;
    ErrorReporter m_reporter;
    uint64_t m_nextId = 1;
    // By routine id; erasing an entry destroys the coroutine with it.
    std::unordered_map<uint64_t, std::pair<std::shared_ptr<detail::RoutineContext>, Routine>> m_roots;
    std::vector<Waiting> m_frameWaits;
    std::vector<Waiting> m_endOfFrame;
};

}  // namespace Engine
