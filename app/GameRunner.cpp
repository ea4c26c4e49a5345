#include "app/GameRunner.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/GamePackage.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Application.h"
#include "framework/core/GameManager.h"
#include "framework/core/Main.h"
#include "framework/core/TesselAppFacade.h"

namespace TesselApp {

namespace {

constexpr int kInterruptedExitCode = 130;
constexpr int kStartFailedExitCode = 1;

// The first scene: the persistent manager object, then the bootstrap,
// whose creation runs start-up.
void BuildBootScene(Engine::Engine& engine) {
    engine.CreateSceneObject("GameManager");
    engine.CreateSceneObject("Main")->AddComponent<TesselFramework::Main>();
}

// The scripts start at the end of the first frame; a game whose start-up
// failed there (the error is on the console) ends with a failure code.
void CheckStarted(Engine::Engine& engine) {
    if (engine.GetTime().frameCount != 1 || TesselFramework::GameManager::initialize) return;
    Engine::Console::Instance().Error("tessel run: the game did not start (see the error above)");
    engine.GetApplication().Quit(kStartFailedExitCode);
}

void RunFixedFrames(Engine::Engine& engine, Engine::ManualClock& clock, const RunOptions& options,
                    const std::atomic<bool>& interrupt) {
    for (long i = 0; i < *options.frames && !engine.GetApplication().IsQuitRequested() && !interrupt; ++i) {
        clock.Advance(options.dt);
        engine.Frame();
        CheckStarted(engine);
    }
}

void RunRealTime(Engine::Engine& engine, const std::atomic<bool>& interrupt) {
    using clock = std::chrono::steady_clock;
    while (!engine.GetApplication().IsQuitRequested() && !interrupt) {
        const auto begin = clock::now();
        engine.Frame();
        CheckStarted(engine);
        const int fps = engine.GetApplication().GetTargetFrameRate();
        if (fps > 0) std::this_thread::sleep_until(begin + std::chrono::microseconds(1000000 / fps));
    }
}

}  // namespace

int RunGame(const RunOptions& options, const std::atomic<bool>& interrupt) {
    const GamePackage pkg = OpenGamePackage(options.package);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir(pkg.name) : options.dataDir;
    std::filesystem::create_directories(dataDir);

    Engine::EngineConfig config;
    config.dataPath = pkg.root;
    config.persistentDataPath = std::filesystem::absolute(dataDir).lexically_normal().string();
    config.screenWidth = pkg.screenWidth;
    config.screenHeight = pkg.screenHeight;

    auto sink = Engine::Console::Instance().AddSink(Engine::WriteToStandardStreams);
    int exitCode = 0;
    {
        std::unique_ptr<Engine::Clock> clock;
        Engine::ManualClock* manual = nullptr;
        if (options.frames) {
            auto m = std::make_unique<Engine::ManualClock>();
            manual = m.get();
            clock = std::move(m);
        } else {
            clock = std::make_unique<Engine::SteadyClock>();
        }
        TesselFramework::TesselAppFacade::ResetForNewEngine();
        Engine::Engine engine(config, std::move(clock));
        BuildBootScene(engine);
        if (manual)
            RunFixedFrames(engine, *manual, options, interrupt);
        else
            RunRealTime(engine, interrupt);
        const auto& app = engine.GetApplication();
        exitCode = app.IsQuitRequested() ? app.GetExitCode() : (interrupt ? kInterruptedExitCode : 0);
        engine.Shutdown();
    }
    Engine::Console::Instance().Remove(sink);
    return exitCode;
}

}  // namespace TesselApp
