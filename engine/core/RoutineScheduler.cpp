/*
 * Carries routines from one frame point to the next. Start runs a routine up to its first wait;
 * the awaiters queue the suspended handle in one of two lists, and each frame step takes its list
 * out and resumes what is due. m_roots owns the coroutines while the lists hold bare handles, so
 * the stopped flag must be checked before a handle is used.
 */
#include "engine/core/RoutineScheduler.h"

namespace Engine {

RoutineScheduler::RoutineScheduler(const Time& time, ErrorReporter reporter)
    : m_time(time), m_reporter(std::move(reporter)) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, root] : m_roots) root.first->stopped = true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (routine.Done()) return {};
    auto ctx = std::make_shared<detail::RoutineContext>();
    ctx->id = m_nextId++;
    ctx->scheduler = this;
    ctx->owner = owner;
    auto handle = routine.GetHandle();
    handle.promise().context = ctx;
    // Registered before the first resume, because FinishIfDone looks the root up even when the
    // routine ends without waiting.
    m_roots.emplace(ctx->id, std::make_pair(ctx, std::move(routine)));
    RoutineHandle result(ctx);
    Waiting first{handle, ctx, m_time.frameCount, 0.0, {}};
    Resume(first);
    return result;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto ctx = handle.m_ctx.lock()) Remove(ctx->id);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Ids are collected first, since Remove erases from the map being walked.
    std::vector<uint64_t> ids;
    for (auto& [id, root] : m_roots)
        if (root.first->owner == owner) ids.push_back(id);
    for (auto id : ids) Remove(id);
}

void RoutineScheduler::Remove(uint64_t id) {
    auto it = m_roots.find(id);
    if (it == m_roots.end()) return;
    // Wait lists may still hold handles into this coroutine; the flag makes the frame steps skip
    // them.
    it->second.first->stopped = true;
    // Moving the routine out first: destroying its frame may run destructors
    // that start or stop other routines.
    Routine doomed = std::move(it->second.second);
    m_roots.erase(it);
}

void RoutineScheduler::Enqueue(WaitKind kind, Routine::Handle h, double seconds, std::function<bool()> until) {
    Waiting w{h, h.promise().context, m_time.frameCount, 0.0, std::move(until)};
    if (kind == WaitKind::Seconds) w.wakeTime = m_time.time + seconds;
    if (kind == WaitKind::EndOfFrame)
        m_endOfFrame.push_back(std::move(w));
    else {
        // A negative time switches off the clock check in ResumeFrameWaits.
        if (kind == WaitKind::NextFrame) w.wakeTime = -1.0;
        m_frameWaits.push_back(std::move(w));
    }
}

void RoutineScheduler::Resume(Waiting& w) {
    if (w.context->stopped) return;
    try {
        w.handle.resume();
    } catch (...) {
        // Only reachable if the coroutine machinery itself throws.
        m_reporter(w.context->owner, std::current_exception());
    }
    FinishIfDone(w.context);
}

void RoutineScheduler::FinishIfDone(const std::shared_ptr<detail::RoutineContext>& ctx) {
    // The handle just resumed may be a nested routine's, but only the end of the root finishes the
    // whole chain.
    auto it = m_roots.find(ctx->id);
    if (it == m_roots.end() || !it->second.second.Done()) return;
    // Copied out first, as Remove destroys the promise that holds it.
    auto error = it->second.second.GetHandle().promise().error;
    Remove(ctx->id);
    if (error) m_reporter(ctx->owner, error);
}

void RoutineScheduler::ResumeFrameWaits() {
    // Waits queued during this frame belong to a later frame; those queued
    // while resuming go to the next pass.
    std::vector<Waiting> current;
    current.swap(m_frameWaits);
    std::vector<Waiting> keep;
    for (auto& w : current) {
        if (w.context->stopped) continue;
        // A wait queued in frame 10 is due in frame 11 at the earliest, so even WaitSeconds(0)
        // skips to the next frame. WaitSeconds(0.5) queued at time 2.0 ends in the first later
        // frame whose time is at least 2.5.
        bool due = w.queuedFrame < m_time.frameCount;
        if (due && w.wakeTime >= 0.0) due = m_time.time >= w.wakeTime;
        if (due && w.until) due = w.until();
        if (due)
            Resume(w);
        else
            keep.push_back(std::move(w));
    }
    // Keep the original order: waits that stayed, then those added meanwhile.
    keep.insert(keep.end(), std::make_move_iterator(m_frameWaits.begin()),
                std::make_move_iterator(m_frameWaits.end()));
    m_frameWaits.swap(keep);
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<Waiting> current;
    // A routine that waits for the end of frame again lands in the emptied list and resumes at the
    // next call, not in this loop.
    current.swap(m_endOfFrame);
    for (auto& w : current) Resume(w);
}

}  // namespace Engine
