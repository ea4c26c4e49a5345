#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"

// A fresh engine on a manual clock, with console output captured.
class EngineFixture : public ::testing::Test {
protected:
    struct Line {
        Engine::LogType type;
        std::string text;
        std::string trace;
    };

    void SetUp() override {
        auto clock = std::make_unique<Engine::ManualClock>();
        m_clock = clock.get();
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{}, std::move(clock));
        m_sink = Engine::Console::Instance().AddSink(
            [this](Engine::LogType t, const std::string& text, const std::string& trace) {
                std::lock_guard lock(linesLock);
                lines.push_back({t, text, trace});
            });
    }
    void TearDown() override {
        engine.reset();
        Engine::Console::Instance().Remove(m_sink);
    }
    // Advances the clock by dt and runs one frame.
    void Step(double dt = 0.1) {
        m_clock->Advance(dt);
        engine->Frame();
    }

    std::unique_ptr<Engine::Engine> engine;
    std::vector<Line> lines;  // worker threads may write too: read under linesLock
    std::mutex linesLock;

private:
    Engine::ManualClock* m_clock = nullptr;
    Engine::Console::Handle m_sink = 0;
};
