/*
 * Runs one game from package to exit code. RunGame opens the package directly or through an
 * Android host, builds an engine with its boot scene, and steps it either for a fixed number of
 * frames on a manual clock or in real time. Both loops go through HostFrame, which takes in host
 * input before the engine's frame. The exit code and the screenshot are collected while the engine
 * still lives; the picture is written once it is gone.
 */
#include "app/GameRunner.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/FileOutput.h"
#include "app/GamePackage.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "engine/host/HostControlFile.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/RenderSystem.h"
#include "framework/core/GameManager.h"
#include "framework/core/Main.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/net/ZipPackage.h"

namespace TesselApp {

namespace {

// The shell convention for a program ended by SIGINT: 128 plus signal number 2.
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
    // Looks at the flag after the first frame alone, so a later change of it does not end a
    // running game. The frame loops test for a quit request before they start another frame.
    if (engine.GetTime().frameCount != 1 || TesselFramework::GameManager::initialize) return;
    Engine::Console::Instance().Error("tessel run: the game did not start (see the error above)");
    engine.GetApplication().Quit(kStartFailedExitCode);
}

// The host side of a run: the package as the host sees it.
struct Host {
    GamePackage package;
    std::string dataPath;
    std::shared_ptr<Engine::AndroidHost> android;  // null on the desktop path
    std::unique_ptr<Engine::HostControlFile> control;
};

// On the desktop path the data path is the package folder itself. On the Android path the host
// supplies it, and game.json is read by calls to the host instead of from disk.
Host OpenHost(const RunOptions& options) {
    Host host;
    if (!options.androidHost) {
        host.package = OpenGamePackage(options.package);
        host.dataPath = host.package.root;
    } else {
        std::error_code ec;
        // Tests existence alone, so unlike in OpenGamePackage the package need not be a folder.
        if (!std::filesystem::exists(options.package, ec))
            throw Engine::IoError("no such game package: " + options.package);
        host.android =
            std::make_shared<Engine::AndroidHost>(TesselFramework::OpenApplicationPackage(options.package));
        host.dataPath = host.android->GetDataPath();
        const std::string desc = host.dataPath + "/game.json";
        if (!host.android->CallBool("isFileExists", {desc}))
            throw Engine::IoError(options.package + " is not a game package: it has no game.json");
        const auto bytes = host.android->CallBytes("getFileContent", {desc});
        host.package = ParseGameDescription(std::string(bytes.begin(), bytes.end()),
                                            std::filesystem::absolute(options.package).string(),
                                            options.package + "/game.json");
    }
    // Without a control file the pointer stays null, and HostFrame skips the poll.
    if (!options.controlFile.empty())
        host.control = std::make_unique<Engine::HostControlFile>(options.controlFile);
    return host;
}

// One frame as a device runs it: host commands and messages first.
void HostFrame(Engine::Engine& engine, Host& host) {
    // The Android host passed here is null on the desktop path.
    if (host.control) host.control->Poll(engine, host.android.get());
    if (host.android) host.android->Pump(engine);
    engine.Frame();
    CheckStarted(engine);
}

void RunFixedFrames(Engine::Engine& engine, Host& host, Engine::ManualClock& clock, const RunOptions& options,
                    const std::atomic<bool>& interrupt) {
    // Needs options.frames to be set, which RunGame checks before it picks this loop. The clock
    // moves before each frame and nothing sleeps: 3 frames with a dt of 0.02 advance it by 0.06 in
    // total, however long they take to compute.
    for (long i = 0; i < *options.frames && !engine.GetApplication().IsQuitRequested() && !interrupt; ++i) {
        clock.Advance(options.dt);
        HostFrame(engine, host);
    }
}

void RunRealTime(Engine::Engine& engine, Host& host, const std::atomic<bool>& interrupt) {
    using clock = std::chrono::steady_clock;
    while (!engine.GetApplication().IsQuitRequested() && !interrupt) {
        const auto begin = clock::now();
        HostFrame(engine, host);
        const int fps = engine.GetApplication().GetTargetFrameRate();
        // The wait is measured from the start of the frame, so work time counts towards it: at 60
        // fps a frame that took 6000 of its 16666 microseconds sleeps for the other 10666. A frame
        // that overran does not sleep, and the lost time is not made up. The rate is read again
        // after each frame; zero or less means no pacing.
        if (fps > 0) std::this_thread::sleep_until(begin + std::chrono::microseconds(1000000 / fps));
    }
}

// The last frame drawn, as a PNG file.
std::string EncodeLastFrame(Engine::Engine& engine) {
    // Happens with a budget of 0 frames, or when the interrupt came before the first one.
    if (engine.GetTime().frameCount == 0)
        throw Engine::IoError("no frame was drawn, so there is no screenshot");
    const Engine::FrameBuffer& frame = engine.GetSystem<Engine::RenderSystem>().GetFrameBuffer();
    // The frame is copied into a texture because the PNG encoder belongs to Texture2D. The frame
    // buffer is the render system's, so this has to run before the engine shuts down.
    Engine::Texture2D picture("screenshot", frame.GetWidth(), frame.GetHeight(), Engine::TextureFormat::RGB24,
                              false);
    picture.ReadPixels(frame, {0, 0, frame.GetWidth(), frame.GetHeight()}, 0, 0);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

}  // namespace

int RunGame(const RunOptions& options, const std::atomic<bool>& interrupt) {
    Host host = OpenHost(options);
    const GamePackage& pkg = host.package;
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir(pkg.name) : options.dataDir;
    // An existing folder is fine; a failure throws before any engine is built.
    std::filesystem::create_directories(dataDir);

    Engine::EngineConfig config;
    config.dataPath = host.dataPath;
    config.persistentDataPath = std::filesystem::absolute(dataDir).lexically_normal().string();
    config.screenWidth = pkg.screenWidth;
    config.screenHeight = pkg.screenHeight;

    // Added before the engine exists and removed after it is destroyed, so messages from
    // construction and shutdown reach the standard streams too.
    auto sink = Engine::Console::Instance().AddSink(Engine::WriteToStandardStreams);
    int exitCode = 0;
    std::string screenshot, screenshotError;  // reported once the engine is gone
    {
        std::unique_ptr<Engine::Clock> clock;
        // The engine takes ownership of the clock below. This pointer lets RunFixedFrames go on
        // advancing it and is valid only as long as the engine is.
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
        if (!pkg.resolutions.empty()) {
            std::vector<Engine::Resolution> modes;
            for (const auto& [w, h] : pkg.resolutions) modes.push_back({w, h, 60});
            engine.GetScreen().SetResolutions(modes);
            // The last listed mode becomes the current one, which is the largest when the list
            // runs smallest first. With no list the screen keeps the size from the config.
            engine.GetScreen().SetCurrentResolution(modes.back());
        }
        // Must come before BuildBootScene, since creating the boot scene already runs start-up
        // code.
        if (host.android) Engine::AndroidPlayer::Attach(engine, host.android);
        // Layer names are set through static calls, not on the engine, so they are reset before
        // this package's names are added.
        Engine::LayerMask::ResetLayerNames();
        for (const auto& [layer, name] : pkg.layers) Engine::LayerMask::SetLayerName(layer, name);
        // A game has a screen: it is drawn every frame, cameras or not (an
        // overlay canvas needs none).
        engine.GetSystem<Engine::RenderSystem>();
        BuildBootScene(engine);
        if (manual)
            RunFixedFrames(engine, host, *manual, options, interrupt);
        else
            RunRealTime(engine, host, interrupt);
        const auto& app = engine.GetApplication();
        // A quit request wins over an interrupt, so a game that asked to quit keeps its own code.
        // Running out of frames gives 0.
        exitCode = app.IsQuitRequested() ? app.GetExitCode() : (interrupt ? kInterruptedExitCode : 0);
        if (!options.screenshot.empty()) {
            try {
                // The error is kept as text so that the shutdown below still runs; it is thrown
                // again after the engine is gone.
                screenshot = EncodeLastFrame(engine);
            } catch (const Engine::Exception& e) {
                screenshotError = e.what();
            }
        }
        // Shutdown comes before Detach, so the Android player is still attached while the engine
        // closes down.
        engine.Shutdown();
        if (host.android) Engine::AndroidPlayer::Detach();
    }
    Engine::Console::Instance().Remove(sink);
    // The throw skips the return below, so a failed screenshot replaces the game's exit code with
    // the one main gives for errors.
    if (!screenshotError.empty()) throw Engine::IoError(screenshotError);
    if (!options.screenshot.empty()) WriteWholeFile(options.screenshot, screenshot);
    return exitCode;
}

}  // namespace TesselApp
