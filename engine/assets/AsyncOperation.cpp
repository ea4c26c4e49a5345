/*
 * Latches completion, so that Poll stops after its first true, and suspends coroutines on that
 * same check.
 */
#include "engine/assets/AsyncOperation.h"

namespace Engine {

bool AsyncOperation::IsDone() {
    if (!m_done) m_done = Poll();
    return m_done;
}

void AsyncOperationAwaiter::await_suspend(Routine::Handle h) {
    WaitUntil{[held = operation] { return held->IsDone(); }}.await_suspend(h);
}

}  // namespace Engine
