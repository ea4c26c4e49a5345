/*
 * Writes a tiny game package to a temporary folder, runs BuildGame on it and inspects what lands
 * in the output folder or in the error text. The fixture makes a new package for each test, and
 * Hashed maps a logical script path to its expected output file, so the tests need no literal
 * hashes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameBuilder.h"
#include "engine/core/Errors.h"
#include "framework/io/FileUtils.h"

namespace TesselApp {
namespace {

namespace fs = std::filesystem;

class GameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder. The
        // folders must exist before Write, because std::ofstream creates none and would fail
        // silently.
        root = fs::temp_directory_path() / ("tessel-build-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "src" / "Lua" / "ui");
        Write("src/game.json", R"({"name": "g"})");
        Write("src/Lua/Main.lua", "require 'ui.panel'\n");
        Write("src/Lua/ui/panel.lua", "return {}\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    BuildOptions Options(bool bytecode = false) {
        return {(root / "src").string(), (root / "out").string(), bytecode};
    }
    std::string Hashed(const std::string& logical) {
        return (root / "out" / TesselFramework::FileUtils::Md5Path(logical, ".ast")).string();
    }
    fs::path root;
    std::vector<std::string> progress;
};

TEST_F(GameBuilderTest, StoresScriptsUnderHashedNamesWithProgress) {
    BuildGame(Options(), [&](const std::string& line) { progress.push_back(line); });
    EXPECT_TRUE(fs::exists(root / "out" / "game.json"));
    for (const char* logical : {"Lua/Main.lua", "Lua/ui/panel.lua", "Lua_32/Main.lua", "Lua_32/ui/panel.lua"})
        EXPECT_TRUE(fs::exists(Hashed(logical))) << logical;
    // Three source files give the "/3" in the count, so the Lua_32 copies add no steps of their
    // own.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0], "[1/3] game.json");
    EXPECT_EQ(progress[1], "[2/3] Lua/Main.lua");
}

TEST_F(GameBuilderTest, BytecodeIsLuaJitBytecode) {
    BuildGame(Options(true), [](const std::string&) {});
    std::ifstream in(Hashed("Lua/Main.lua"), std::ios::binary);
    // If the file cannot be read, head keeps its zero bytes and the comparison below fails.
    std::string head(3, '\0');
    in.read(head.data(), 3);
    EXPECT_EQ(head, "\x1bLJ");
    EXPECT_FALSE(fs::exists(Hashed("Lua_32/Main.lua")));  // bytecode is for this word size only
}

TEST_F(GameBuilderTest, BadInputIsExplained) {
    auto message = [&](const BuildOptions& o) -> std::string {
        try {
            BuildGame(o, [](const std::string&) {});
        } catch (const Engine::Exception& e) {
            return e.what();
        }
        return "no error";
    };
    Write("src/Lua/ui/panel.lua", "return {\n");
    EXPECT_NE(message(Options()).find("Lua/ui/panel.lua:2:"), std::string::npos);
    fs::remove(root / "src" / "Lua" / "Main.lua");
    // panel.lua is still broken here, so this also shows that a missing Main.lua is reported ahead
    // of the syntax error.
    EXPECT_NE(message(Options()).find("has no Lua/Main.lua"), std::string::npos);
    BuildOptions missing = Options();
    missing.source = (root / "nowhere").string();
    EXPECT_NE(message(missing).find("no such game package"), std::string::npos);
}

}  // namespace
}  // namespace TesselApp
