/*
 * Gives service tests an engine whose time moves only when Step is called, together with temporary
 * folders and a record of console output. SetUp creates the folders, attaches the console sink and
 * starts the engine; TearDown undoes this in reverse. A test can call StartEngine or StopEngine
 * midway to see how services behave across engine lifetimes. The recorded lines are guarded by a
 * mutex, because worker threads log too, and are kept when the engine is replaced.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"

// A fresh engine on a manual clock with a scratch writable data folder, a
// "GameManager" object, a fresh facade registry and logger, and a console
// capture that worker threads may write to as well.
class ServiceFixture : public ::testing::Test {
protected:
    struct Line {
        Engine::LogType type;
        std::string text;
    };

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessel-svc-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        persistent = scratch / "persistent";
        std::filesystem::create_directories(persistent);
        // Attached before the engine starts, so that messages from its start are captured as well.
        m_sink = Engine::Console::Instance().AddSink(
            [this](Engine::LogType type, const std::string& text, const std::string&) {
                std::lock_guard lock(m_linesLock);
                m_lines.push_back({type, text});
            });
        StartEngine(persistent.string());
    }

    void TearDown() override {
        // The engine stops while the sink is still attached, which keeps shutdown messages in the
        // record.
        StopEngine();
        Engine::Console::Instance().Remove(m_sink);
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::filesystem::remove_all(scratch, ec);
    }

    // Replaces the engine by a new one whose writable data folder is `writable`.
    void StartEngine(const std::string& writable) {
        // The old engine and the static state tied to it must be gone before a new engine is
        // built. On the first call there is no engine yet, and resetting an empty pointer does
        // nothing.
        StopEngine();
        auto clock = std::make_unique<Engine::ManualClock>();
        // Ownership moves to the engine on the next statement; this plain pointer stays usable
        // only while that engine lives, so Step needs a running engine.
        m_clock = clock.get();
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{(scratch / "data").string(), writable},
                                                  std::move(clock));
        gameManager = engine->CreateSceneObject("GameManager");
    }

    void StopEngine() {
        engine.reset();
        TesselFramework::TesselAppFacade::ResetForNewEngine();
        TesselFramework::Log::ResetForNewEngine();
    }

    template <class T>
    T* AddManager(const char* name) {
        return TesselFramework::TesselAppFacade::Instance().AddManager<T>(name);
    }

    void Step(double dt = 0.25) {
        // Time is advanced first, so the frame already sees the new time.
        m_clock->Advance(dt);
        engine->Frame();
    }

    // Returns a copy, so callers can go through the lines without holding the lock while workers
    // keep logging.
    std::vector<Line> Lines() const {
        std::lock_guard lock(m_linesLock);
        return m_lines;
    }
    void ClearLines() {
        std::lock_guard lock(m_linesLock);
        m_lines.clear();
    }
    bool HasLine(Engine::LogType type, const std::string& text) const {
        for (const Line& line : Lines())
            if (line.type == type && line.text == text) return true;
        return false;
    }

    // Waits for something a worker thread does, giving up after `limit`.
    template <class Done>
    static bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the deadline, so something already done succeeds even
        // with a limit of zero.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<Engine::Engine> engine;
    Engine::SceneObject* gameManager = nullptr;
    std::filesystem::path scratch;
    std::filesystem::path persistent;

private:
    Engine::ManualClock* m_clock = nullptr;
    Engine::Console::Handle m_sink = 0;
    mutable std::mutex m_linesLock;
    std::vector<Line> m_lines;
};
