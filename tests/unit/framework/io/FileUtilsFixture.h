#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "framework/io/FileUtils.h"
#include "framework/log/Log.h"
#include "framework/net/ZipPackage.h"
#include "unit/engine/ScratchDir.h"

// How the game reaches its package: the desktop file system, or the Android
// host serving a zip archive.
enum class FileMode { Desktop, Android };

inline std::string ModeName(const ::testing::TestParamInfo<FileMode>& info) {
    return info.param == FileMode::Desktop ? "Desktop" : "Android";
}

// Zips every file below `folder` with Python's zipfile, names relative to it.
inline void ZipFolder(const std::string& folder, const std::string& archive) {
    const std::string script =
        "import os,sys,zipfile\n"
        "src,out=sys.argv[1],sys.argv[2]\n"
        "with zipfile.ZipFile(out,'w',zipfile.ZIP_DEFLATED) as z:\n"
        "  for d,_,fs in os.walk(src):\n"
        "    for f in fs:\n"
        "      p=os.path.join(d,f); z.write(p,os.path.relpath(p,src))\n";
    const std::string command = "python3 -c \"" + script + "\" '" + folder + "' '" + archive + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A fresh engine whose data folder is a game package, reached the desktop or
// the Android way, with fresh FileUtils state and console output captured.
// Files for the package go into `package` before Open(); `scratch` holds
// further folders on the file system.
class FileUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TesselFramework::FileUtils::Reset();
        TesselFramework::Log::ResetForNewEngine();
        m_sink = Engine::Console::Instance().AddSink(
            [this](Engine::LogType type, const std::string& text, const std::string&) {
                console.push_back({type, text});
            });
    }
    void TearDown() override {
        engine.reset();
        Engine::AndroidPlayer::Detach();
        TesselFramework::FileUtils::Reset();
        TesselFramework::Log::ResetForNewEngine();
        Engine::Console::Instance().Remove(m_sink);
    }

    // Writes `content` to the package under the hashed name of `logicalName`.
    void PackHashed(const std::string& logicalName, const std::string& content) {
        scratch.Write("package/" + TesselFramework::FileUtils::Md5Path(logicalName, ".ast"), content);
    }
    void Pack(const std::string& name, const std::string& content) {
        scratch.Write("package/" + name, content);
    }

    void Open(FileMode mode) {
        Engine::EngineConfig config;
        config.dataPath = scratch / "package";
        if (mode == FileMode::Android) {
            ZipFolder(scratch / "package", scratch / "game.zip");
            host = std::make_shared<Engine::AndroidHost>(
                TesselFramework::OpenApplicationPackage(scratch / "game.zip"));
            config.dataPath = host->GetDataPath();
        }
        engine = std::make_unique<Engine::Engine>(config, std::make_unique<Engine::ManualClock>());
        if (host) Engine::AndroidPlayer::Attach(*engine, host);
    }

    bool Logged(Engine::LogType type, const std::string& text) const {
        for (const auto& line : console)
            if (line.type == type && line.text == text) return true;
        return false;
    }

    struct Line {
        Engine::LogType type;
        std::string text;
    };
    ScratchDir scratch{"files"};
    std::shared_ptr<Engine::AndroidHost> host;
    std::unique_ptr<Engine::Engine> engine;
    std::vector<Line> console;

private:
    Engine::Console::Handle m_sink = 0;
};

// The same tests on both ways to the package.
class FileUtilsModeTest : public FileUtilsFixture, public ::testing::WithParamInterface<FileMode> {};
