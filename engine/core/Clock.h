#pragma once
#include <chrono>

namespace Engine {

// Source of real time in seconds. The engine reads it once per frame, so tests
// inject a ManualClock and step frames with a chosen delta.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

}  // namespace Engine
