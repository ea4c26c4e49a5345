/*
 * Counts one task down and runs its callback once the countdown is used up.
 */
#include "framework/services/TimerTask.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"

namespace TesselFramework {

void TimerTask::Tick(float dt) {
    if (m_done) return;
    // With a delay of 2.5 and ticks of 1, cd goes 1.5, 0.5, -0.5, so the callback runs on the
    // third tick.
    cd -= dt;
    if (cd > 0) return;
    try {
        task();
    } catch (const std::exception& e) {
        Engine::Console::Instance().Error(std::string("execute task error") + e.what());
    } catch (...) {
        Engine::Console::Instance().Error("execute task error");
    }
    // Any overshoot below zero is dropped.
    if (repeat)
        cd = countTime;
    else
        m_done = true;
}

}  // namespace TesselFramework
