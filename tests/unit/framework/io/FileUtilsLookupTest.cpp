/*
 * Checks how FileUtils turns a logical name into a stored file, through search paths, hashed names
 * and path caches. Most tests run twice, once on the desktop file system and once through the
 * Android host with a zipped package, and expect the same answers. General files and scripts have
 * separate search lists and caches, and several tests delete or add files between lookups to tell
 * a cached path from a fresh one. The last tests cover a host that fails and folder locations
 * taken from the engine configuration.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "FileUtilsFixture.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"

namespace {

namespace fs = std::filesystem;
using TesselFramework::FileUtils;

// Gives the same stored name that PackHashed writes, so expected paths can be built without
// repeating the scheme.
std::string Hashed(const std::string& logicalName) {
    return FileUtils::Md5Path(logicalName, ".ast");
}

// The MD5 of `text` in hex, as the openssl command prints it.
std::string OpensslMd5(const std::string& text) {
    // The text goes through a file instead of the command line, so its characters need no shell
    // escaping and an empty text works too.
    ScratchDir dir("md5");
    const std::string input = dir.Write("in", text);
    const std::string command = "openssl dgst -md5 -r '" + input + "'";
    // The deleter closes the pipe on each way out, including the early return below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char out[128] = {};
    // This text cannot equal a digest, so a failing openssl makes the comparison fail visibly.
    if (!pipe || !fgets(out, sizeof out, pipe.get())) return "openssl failed";
    // With -r the digest comes first on the line, and an MD5 takes 32 hex digits.
    return std::string(out).substr(0, 32);
}

TEST(FileUtilsNamesTest, HashedNamesMatchOpenssl) {
    for (const std::string name :
         {"Lua/Main.lua", "Lua_32/Main.lua", "StreamingAssets.xml", "", "界面/登录.png"})
        EXPECT_EQ(FileUtils::Md5Path(name, ".ast"), OpensslMd5(name) + ".ast") << name;
    // The second argument is appended to the digest as it is, so an empty one leaves the bare 32
    // digits.
    EXPECT_EQ(FileUtils::Md5Path("a", ""), "0cc175b9c0f1b6a831c399e269772661");

    struct Case {
        const char* fileName;
        bool keepExt;
        const char* ext;
    };
    // A kept extension runs from the last dot of the last path component. So a.tar.gz gives .gz,
    // the dot in the folder v1.2 does not count, and a name that ends in a dot has none. Without
    // keepExt the extension is .ast whatever the name.
    const Case cases[] = {
        {"ui/login.png", true, ".png"},
        {"ui/login.png", false, ".ast"},
        {"noext", true, ""},
        {"ends.", true, ""},
        {"v1.2/file", true, ""},
        {".bashrc", true, ".bashrc"},
        {"a.tar.gz", true, ".gz"},
    };
    // The digest covers the whole name including its extension; only the suffix after it varies.
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::GetFileName(c.fileName, c.keepExt), FileUtils::Md5Path(c.fileName, c.ext))
            << c.fileName;
}

class FileUtilsLookupTest : public FileUtilsModeTest {
protected:
    // The files have to be packed before Open, since the Android mode zips the package folder at
    // that moment.
    void SetUp() override {
        FileUtilsModeTest::SetUp();
        PackHashed("Lua/Main.lua", "print('main 64')");
        PackHashed("Lua_32/Main.lua", "print('main 32')");
        PackHashed("StreamingAssets.xml", "\xEF\xBB\xBF<manifest/>");
        Pack("readme.txt", "plain");
        Open(GetParam());
        data = FileUtils::GetDataPath();
    }
    std::string InData(const std::string& name) { return data + "/" + name; }

    std::string data;
};

TEST_P(FileUtilsLookupTest, FindsAndReadsPackageFiles) {
    // Nothing is found before any search path is added.
    EXPECT_EQ(FileUtils::GetFilePath("StreamingAssets.xml", false), std::nullopt);
    EXPECT_EQ(FileUtils::GetLuaFilePath("Main", false), std::nullopt);

    FileUtils::AddSearchPath(data, false);
    FileUtils::AddLuaSearchPath(data, false);
    EXPECT_TRUE(Logged(Engine::LogType::Log, "add search path:" + data + ", front:False"));
    EXPECT_TRUE(Logged(Engine::LogType::Log, "add lua search path:" + data + ", front:False"));

    // With false the name is hashed before the lookup; with true the file has to be stored under
    // the name itself.
    EXPECT_EQ(FileUtils::GetFilePath("StreamingAssets.xml", false), InData(Hashed("StreamingAssets.xml")));
    EXPECT_EQ(FileUtils::ReadAllText("StreamingAssets.xml", false, false), "<manifest/>");  // no BOM
    EXPECT_EQ(FileUtils::ReadAllText("missing.xml", false, false), std::nullopt);
    // Script lookups: with or without ".lua", in "Lua/", hashed, directly in the folder.
    EXPECT_EQ(FileUtils::GetLuaFilePath("Main", false), InData(Hashed("Lua/Main.lua")));
    EXPECT_EQ(FileUtils::GetLuaFilePath("Main.lua", false), InData(Hashed("Lua/Main.lua")));
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), "print('main 64')");
    const std::string bytes = "print('main 64')";
    EXPECT_EQ(FileUtils::ReadLuaFileBytes("Main.lua"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(FileUtils::ReadLuaFileBytes("Other"), std::nullopt);
    EXPECT_EQ(FileUtils::GetLuaFilePath("Lua/Main.lua", true), std::nullopt);  // not stored by its own name
    // ReadAllText's script flag searches the general folders for the script folder's file.
    EXPECT_EQ(FileUtils::ReadAllText("Main.lua", false, true), "print('main 64')");

    EXPECT_EQ(FileUtils::getFileContent(InData("readme.txt")),
              (std::vector<std::uint8_t>{'p', 'l', 'a', 'i', 'n'}));
    // A read of a missing file throws, while the existence checks below answer false for the same
    // name.
    EXPECT_THROW(FileUtils::getFileContent(InData("missing")), Engine::IoError);
    EXPECT_TRUE(FileUtils::IsFileExists(InData("readme.txt")));
    // A folder does not count as a file.
    EXPECT_FALSE(FileUtils::IsFileExists(data));
    EXPECT_FALSE(FileUtils::IsFileExists(InData("missing")));
}

TEST_P(FileUtilsLookupTest, CacheKeysAreTheNamesAsPassed) {
    FileUtils::AddSearchPath(data, false);
    // A miss is not cached; the first hit for a name answers every later call with that name.
    EXPECT_EQ(FileUtils::GetFilePath("readme.txt", false), std::nullopt);
    EXPECT_EQ(FileUtils::GetFilePath("readme.txt", true), InData("readme.txt"));
    // The flag is not part of the cache key. No hashed readme.txt exists, as the first miss
    // showed, yet the path found with true now answers the call with false.
    EXPECT_EQ(FileUtils::GetFilePath("readme.txt", false), InData("readme.txt"));

    // The 64-bit choice is cached until the script cache is cleared.
    FileUtils::AddLuaSearchPath(data, false);
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), "print('main 64')");
    // Switching the flag does not drop cached script paths, so "Main" keeps its 64-bit file until
    // the cache is cleared.
    FileUtils::SetUseLuaJit32(true);
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), "print('main 64')");
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main.lua"), "print('main 32')");  // another key, looked up afresh
    FileUtils::ClearPathCache();
    // After the clearing, the same name resolves again and now lands in the Lua_32 folder.
    EXPECT_EQ(FileUtils::GetLuaFilePath("Main", false), InData(Hashed("Lua_32/Main.lua")));
    EXPECT_EQ(FileUtils::ReadAllText("Main.lua", false, true), "print('main 32')");
    // ClearPathCache leaves the general cache alone.
    EXPECT_EQ(FileUtils::GetFilePath("readme.txt", false), InData("readme.txt"));
}

// Folders on the file system, reached through the host on Android too.
TEST_P(FileUtilsLookupTest, SearchPathOrderAndCacheRules) {
    const std::string a = scratch / "a", b = scratch / "b", downloads = scratch / "downloads";
    scratch.Write("a/" + Hashed("x"), "a");
    scratch.Write("b/" + Hashed("x"), "b");
    FileUtils::AddSearchPath(a, false);
    FileUtils::AddSearchPath(b, false);
    const auto inA = a + "/" + Hashed("x"), inB = b + "/" + Hashed("x");
    EXPECT_EQ(FileUtils::GetFilePath("x", false), inA);

    // With the file gone, a lookup that still returns its path must come from the cache. Without
    // this step a cached and a fresh answer would look the same.
    fs::remove(inA);
    FileUtils::AddSearchPath(b, false);  // already last: the cache stays
    EXPECT_EQ(FileUtils::GetFilePath("x", false), inA);
    FileUtils::AddSearchPath(b, true);  // moves to the front: the cache goes
    // Adding a known folder again moves it; the list still has two entries.
    EXPECT_EQ(FileUtils::GetSearchPaths(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(FileUtils::GetFilePath("x", false), inB);

    // Downloaded files in a folder added in front take effect for later lookups.
    const std::string fresh = scratch.Write("downloads/" + Hashed("x"), "new");
    FileUtils::AddSearchPath(downloads, true);
    EXPECT_TRUE(Logged(Engine::LogType::Log, "add search path:" + downloads + ", front:True"));
    EXPECT_EQ(FileUtils::GetFilePath("x", false), fresh);
    EXPECT_EQ(FileUtils::ReadAllText("x", false, false), "new");
    // The same trick as above: the deleted file tells whether adding the folder once more kept the
    // cache.
    fs::remove(fresh);
    FileUtils::AddSearchPath(downloads, true);  // already first: the cache stays
    EXPECT_EQ(FileUtils::GetFilePath("x", false), fresh);

    // The script list has its own order and cache.
    scratch.Write("a/" + Hashed("Lua/Main.lua"), "a script");
    FileUtils::AddLuaSearchPath(a, false);
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), "a script");
    // A new script folder in front drops the script cache, otherwise "Main" would still give "a
    // script" below.
    FileUtils::AddLuaSearchPath(data, true);
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), "print('main 64')");
    // The file behind this path is deleted, so the answer shows that changes to the script list
    // left the general cache in place.
    EXPECT_EQ(FileUtils::GetFilePath("x", false), fresh);
    EXPECT_EQ(FileUtils::GetLuaSearchPaths(), (std::vector<std::string>{data, a}));
}

TEST_P(FileUtilsLookupTest, PlatformCalls) {
    const bool android = GetParam() == FileMode::Android;
    // The host exists only in the Android mode. Its values have to be set before the calls below,
    // which read them.
    if (android) {
        host->Set(Engine::HostSetting::ObbPath, scratch / "obb");
        host->SetUsing64Bit(false);
    }
    EXPECT_EQ(FileUtils::GetObbPath(), android ? scratch / "obb" : "");
    // The bit width is taken over from the host in this call, so it runs before the first script
    // lookup; a path cached earlier would hide the switch.
    FileUtils::CheckLuajitBitCode();
    EXPECT_EQ(FileUtils::IsUseLuaJit32(), android);
    EXPECT_EQ(Logged(Engine::LogType::Log, "isUsing jit 32"), android);
    FileUtils::AddLuaSearchPath(data, false);
    // Both script variants are in the package, so the text that comes back names the folder that
    // was chosen.
    EXPECT_EQ(FileUtils::ReadLuaFileText("Main"), android ? "print('main 32')" : "print('main 64')");
    if (android) {
        host->SetUsing64Bit(true);
        FileUtils::CheckLuajitBitCode();
        EXPECT_FALSE(FileUtils::IsUseLuaJit32());
        EXPECT_TRUE(Logged(Engine::LogType::Log, "isUsing jit 64"));
        // The package is readable only through the host.
        EXPECT_FALSE(fs::exists(InData("readme.txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FileUtilsLookupTest, ::testing::Values(FileMode::Desktop, FileMode::Android),
                         ModeName);

using FileUtilsHostTest = FileUtilsFixture;

// Opens a desktop engine and then changes only the platform, without attaching a player. FileUtils
// takes the Android way and the host call fails: existence checks and lookups report the file as
// absent, although it is on disk, while reads and GetObbPath let InvalidOperationError through.
TEST_F(FileUtilsHostTest, AFailingHostMeansNotFoundForChecksAndAnErrorForReads) {
    Pack("readme.txt", "plain");
    Open(FileMode::Desktop);
    engine->GetApplication().SetPlatform(Engine::AndroidPlayer::Platform);  // Android, but no activity
    FileUtils::AddSearchPath(scratch / "package", false);
    EXPECT_FALSE(FileUtils::IsFileExists(scratch / "package/readme.txt"));
    EXPECT_EQ(FileUtils::GetFilePath("readme.txt", true), std::nullopt);
    EXPECT_THROW(FileUtils::getFileContent(scratch / "package/readme.txt"), Engine::InvalidOperationError);
    EXPECT_THROW(FileUtils::GetObbPath(), Engine::InvalidOperationError);
}

TEST_F(FileUtilsHostTest, LocationsComeFromTheApplication) {
    // The engine is built by hand because Open sets only the data path, and this test needs the
    // persistent path as well.
    Engine::EngineConfig config;
    config.dataPath = scratch / "data";
    config.persistentDataPath = scratch / "write";
    engine = std::make_unique<Engine::Engine>(config, std::make_unique<Engine::ManualClock>());
    EXPECT_EQ(FileUtils::GetDataPath(), scratch / "data");
    EXPECT_EQ(FileUtils::GetWritePath(), scratch / "write");
    EXPECT_EQ(FileUtils::GetObbPath(), "");
    // Without an engine the data path is an empty string instead of an error.
    engine.reset();
    EXPECT_EQ(FileUtils::GetDataPath(), "");
}

}  // namespace
