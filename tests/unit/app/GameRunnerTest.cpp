/*
 * Runs whole games through RunGame from small packages in a temporary folder and judges them by
 * exit code, console lines and the saved picture. Scripts are written under their Md5Path name,
 * which is where the runner looks for them. A console sink gathers the output while a game runs,
 * and the tests search it after RunGame returns. Failures come in two kinds: a package or
 * description that cannot be used throws IoError, while a game that fails during start-up makes
 * RunGame return 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/GameRunner.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/physics/LayerMask.h"
#include "framework/io/FileUtils.h"

namespace TesselApp {
namespace {

namespace fs = std::filesystem;

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tessel-runner-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "pkg");
        sink = Engine::Console::Instance().AddSink(
            [this](Engine::LogType, const std::string& text, const std::string&) {
                // Worker threads log too.
                std::lock_guard lock(outputLock);
                output.push_back(text);
            });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does; a later log
        // line would otherwise write into a destroyed vector.
        Engine::Console::Instance().Remove(sink);
        fs::remove_all(root);
    }
    void WriteDescription(const std::string& text) { std::ofstream(root / "pkg" / "game.json") << text; }
    // SetUp does not create the data folder. It lies beside the package rather than in it, and
    // TearDown removes it along with root.
    RunOptions Options(long frames) {
        RunOptions o;
        o.package = (root / "pkg").string();
        o.dataDir = (root / "data").string();
        o.frames = frames;
        return o;
    }
    fs::path root;
    std::vector<std::string> output;  // read once the game has ended
    std::mutex outputLock;
    // No test sets this, so the runs here end by using up their frames or by failing.
    std::atomic<bool> interrupt{false};
    Engine::Console::Handle sink = 0;
};

TEST_F(GameRunnerTest, RunsBootSceneForTheFrameBudgetAndExitsZero) {
    WriteDescription(R"({"name": "t", "screen": {"width": 800, "height": 600}})");
    std::ofstream(root / "pkg" / TesselFramework::FileUtils::Md5Path("Lua/Main.lua", ".ast"))
        << "print('main ran')";
    EXPECT_EQ(RunGame(Options(5), interrupt), 0);
    // The third line repeats the width and height given in game.json, so it changes with the
    // description above.
    const std::vector<std::string> wanted = {"Game Started", "Initialize OK",
                                             "当前分辨率800 x 600   800 x 600", "init lua path"};
    auto at = output.begin();
    for (const auto& line : wanted) {
        // The search resumes from the previous match, so the wanted lines must come in this order,
        // but other lines may stand between them. The assertion stops the test at the first line
        // not found, before a search could start from the end.
        at = std::find(at, output.end(), line);
        ASSERT_NE(at, output.end()) << "missing, in order: " << line;
    }
}

TEST_F(GameRunnerTest, TheGameNamesItsLayers) {
    WriteDescription(R"({"name": "t", "layers": {"8": "Enemy", "31": "Effects"}})");
    std::ofstream(root / "pkg" / TesselFramework::FileUtils::Md5Path("Lua/Main.lua", ".ast"))
        << "print('enemy layer ' .. Engine.LayerMask.NameToLayer('Enemy'))";
    EXPECT_EQ(RunGame(Options(2), interrupt), 0);
    EXPECT_NE(std::find(output.begin(), output.end(), "enemy layer 8"), output.end());
    EXPECT_EQ(Engine::LayerMask::LayerToName(31), "Effects");
    // Layer names are static and outlive the run, as the check above relies on, so they are reset
    // before other games and tests use them.
    Engine::LayerMask::ResetLayerNames();
    // The refused entries are a layer number just past 31, a key that is no number and a name that
    // is no string.
    for (const char* bad :
         {R"({"name": "t", "layers": {"32": "X"}})", R"({"name": "t", "layers": {"a": "X"}})",
          R"({"name": "t", "layers": {"3": 5}})"}) {
        WriteDescription(bad);
        EXPECT_THROW(RunGame(Options(1), interrupt), Engine::IoError) << bad;
    }
}

TEST_F(GameRunnerTest, TheLastFrameIsSavedAsAScreenshot) {
    WriteDescription(R"({"name": "t", "screen": {"width": 64, "height": 48}})");
    // The panel is 20 by 20 and anchored to the middle of a 64 by 48 screen. With a centred pivot
    // and no canvas scaling it covers about x 22 to 42 and y 14 to 34, so pixel (32, 24) is inside
    // it and (2, 2) shows the background.
    std::ofstream(root / "pkg" / TesselFramework::FileUtils::Md5Path("Lua/Main.lua", ".ast"))
        << "local canvas = Engine.SceneObject.New('Canvas')\n"
           "canvas:AddComponent('Canvas')\n"
           "local panel = Engine.SceneObject.New('Panel')\n"
           "panel.parent = canvas\n"
           "panel:AddComponent('Image').color = Engine.Color.New(1, 0, 0, 1)\n"
           "local rect = panel:GetComponent('RectTransform')\n"
           "rect.anchorMin = Engine.Vector2.New(0.5, 0.5)\n"
           "rect.anchorMax = Engine.Vector2.New(0.5, 0.5)\n"
           "rect.sizeDelta = Engine.Vector2.New(20, 20)\n";
    RunOptions options = Options(3);
    options.screenshot = (root / "last.png").string();
    EXPECT_EQ(RunGame(options, interrupt), 0);
    std::ifstream file(options.screenshot, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator, so the whole file is read.
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)), {});
    auto picture = Engine::Texture2D::FromPng("back", png);
    EXPECT_EQ(picture->GetWidth(), 64);
    EXPECT_EQ(picture->GetHeight(), 48);
    EXPECT_EQ(picture->GetPixel(32, 24), glm::u8vec4(255, 0, 0, 255)) << "the panel in the middle";
    EXPECT_EQ(picture->GetPixel(2, 2), glm::u8vec4(0, 0, 0, 255));

    // The picture from the first run is still on disk, so the error has to come from the run
    // itself and not from a missing file.
    options.frames = 0;
    EXPECT_THROW(RunGame(options, interrupt), Engine::IoError) << "nothing drawn, nothing to save";
}

TEST_F(GameRunnerTest, AGameWhoseStartUpFailsExitsWithOne) {
    WriteDescription(R"({"name": "t"})");  // no Main.lua
    // The description is valid, so the missing script shows up as an exit code and not as an
    // exception.
    EXPECT_EQ(RunGame(Options(5), interrupt), 1);
    EXPECT_NE(
        std::find(output.begin(), output.end(), "tessel run: the game did not start (see the error above)"),
        output.end());
}

TEST_F(GameRunnerTest, BadPackagesFailWithClearErrors) {
    RunOptions missing = Options(1);
    missing.package = (root / "absent").string();
    EXPECT_THROW(
        {
            try {
                RunGame(missing, interrupt);
            } catch (const Engine::IoError& e) {
                EXPECT_NE(std::string(e.what()).find("no such game package"), std::string::npos);
                // The message is checked inside, then the exception is thrown on so that the outer
                // EXPECT_THROW still sees it.
                throw;
            }
        },
        Engine::IoError);
    // A folder without a description, then broken descriptions.
    EXPECT_THROW(RunGame(Options(1), interrupt), Engine::IoError);
    // These are a cut-off object, a screen of zero width and a name that contains a path.
    for (const char* text : {"{", R"({"screen": {"width": 0}})", R"({"name": "../x"})"}) {
        WriteDescription(text);
        EXPECT_THROW(RunGame(Options(1), interrupt), Engine::IoError) << text;
    }
}

}  // namespace
}  // namespace TesselApp
