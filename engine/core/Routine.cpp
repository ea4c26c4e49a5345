/*
 * Links coroutines to the scheduler. An awaiter finds it through the context in the promise, which
 * a nested routine takes from its parent, so one context serves the whole chain. Control passes
 * straight into a nested routine and returns to the parent through the continuation.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight back to the routine awaiting it.
    if (auto next = h.promise().continuation) return next;
    // A root has no continuation, so control returns to whoever called resume(). Its frame stays
    // suspended, which lets the scheduler still read Done() and the stored error.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    m_handle.promise().context = parent.promise().context;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Routine::await_resume() {
    // An error in a nested routine surfaces at the parent's co_await and, unless caught there,
    // travels on up to the root.
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

bool RoutineHandle::IsRunning() const {
    auto ctx = m_ctx.lock();
    return ctx && !ctx->stopped;
}

uint64_t RoutineHandle::Id() const {
    auto ctx = m_ctx.lock();
    return ctx ? ctx->id : 0;
}

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle h) { return *h.promise().context->scheduler; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) {
    SchedulerOf(h).Enqueue(RoutineScheduler::WaitKind::NextFrame, h);
}

void WaitSeconds::await_suspend(Routine::Handle h) {
    SchedulerOf(h).Enqueue(RoutineScheduler::WaitKind::Seconds, h, seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) {
    SchedulerOf(h).Enqueue(RoutineScheduler::WaitKind::EndOfFrame, h);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    SchedulerOf(h).Enqueue(RoutineScheduler::WaitKind::Until, h, 0.0, predicate);
}

}  // namespace Engine
