#pragma once
#include <memory>

#include "engine/core/Routine.h"

namespace Engine {

// A load running in the background. The main thread polls it: IsDone
// finishes the operation there once its background work has ended. A routine
// waits for it with `co_await *operation`, resuming at the routine step of
// the first frame in which it is done.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    // From 0 to 1; 1 once done.
    virtual float GetProgress() const = 0;
    // Main thread only.
    bool IsDone();

protected:
    // Main thread; called until it returns true, then never again.
    virtual bool Poll() = 0;

private:
    bool m_done = false;
};

// What `co_await *operation` waits with; it holds the operation, so dropping
// every other handle to it does not end the wait.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() { return operation->IsDone(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline AsyncOperationAwaiter operator co_await(AsyncOperation& operation) {
    return {operation.shared_from_this()};
}

}  // namespace Engine
