/*
 * Checks stored settings through real files, and the console and screen through the engine
 * fixture. Settings are saved by one instance and read by a second, then the file is damaged to
 * show that loading falls back to no values instead of failing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/device/Screen.h"
#include "engine/device/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

TEST(StoredSettingsTest, PersistAcrossInstancesAndSurviveDamage) {
    const fs::path dir = fs::temp_directory_path() / ("tessel-settings-" + std::to_string(::getpid()));
    // The folder is removed and not made again, so Save has to create it.
    fs::remove_all(dir);
    const std::string file = (dir / "StoredSettings.json").string();
    {
        Engine::StoredSettings s(file);
        s.SetInt("KAVOR_BackSound", 1);
        s.SetFloat("volume", 0.5f);
        s.SetString("name", "玩家");
        s.Save();
    }
    Engine::StoredSettings again(file);
    EXPECT_EQ(again.GetInt("KAVOR_BackSound"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
    EXPECT_EQ(again.GetString("name"), "玩家");
    EXPECT_EQ(again.GetInt("name", 7), 7);  // a value of another type reads as the default
    EXPECT_FALSE(again.HasKey("missing"));
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next instance loads it.
    std::ofstream(file) << "{ not json";
    Engine::StoredSettings damaged(file);
    EXPECT_FALSE(damaged.HasKey("KAVOR_BackSound"));
    fs::remove_all(dir);
}

using ConsoleTest = EngineFixture;

TEST_F(ConsoleTest, MessageListenersHearOnlyTheMainThread) {
    std::vector<std::string> heard;
    auto h = Engine::Console::Instance().AddMessageListener(
        [&](Engine::LogType, const std::string& text, const std::string&) { heard.push_back(text); });
    Engine::Console::Instance().Log("main");
    std::thread([] { Engine::Console::Instance().Log("worker"); }).join();
    // The listener refers to the local vector, so it must be removed before the test returns.
    Engine::Console::Instance().Remove(h);
    EXPECT_EQ(heard, (std::vector<std::string>{"main"}));
    // The fixture's sink heard both "main" and "worker".
    ASSERT_EQ(lines.size(), 2u);  // sinks hear every thread
}

TEST_F(ConsoleTest, ScreenResolutionAndSleepTimeout) {
    auto& screen = engine->GetScreen();
    screen.SetResolution(1336, 752, false);
    EXPECT_EQ(screen.GetWidth(), 1336);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ(screen.GetCurrentResolution().width, 1280);  // the display keeps its mode
    EXPECT_THROW(screen.SetResolution(0, 10, true), Engine::ArgumentError);
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    // NeverSleep is stored as -1.
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
}

}  // namespace
