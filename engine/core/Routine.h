#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;
class RoutineScheduler;

namespace detail {
// One per started routine, shared by the routine and every routine it awaits.
struct RoutineContext {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    bool stopped = false;
};
}  // namespace detail

// A routine is a C++20 coroutine that resumes on later frames:
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds(0.5); } }
// Started with Component::StartRoutine, it runs at once up to its first wait.
// Awaiting another Routine runs it as a nested routine and resumes when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::shared_ptr<detail::RoutineContext> context;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle GetHandle() const { return m_handle; }
    bool Done() const { return !m_handle || m_handle.done(); }

    // Awaiting a routine from another routine.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    Handle m_handle;
};

// Refers to a started routine; tells whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineContext> ctx) : m_ctx(std::move(ctx)) {}
    bool IsRunning() const;
    uint64_t Id() const;

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineContext> m_ctx;
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for the given seconds of scaled game time; no progress while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits, checking once per frame, until the predicate holds (background operations).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace Engine
