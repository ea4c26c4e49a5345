/*
 * Checks that the script loader hands out script files byte for byte from the script search
 * folders, on the desktop and through the Android host. The loader also acts as a global instance
 * that exists as long as the object does, so the test looks at it before, during and after the
 * loader's scope. A separate test checks how the script folder names are derived from the engine's
 * data and persistent paths.
 */
#include <gtest/gtest.h>

#include "FileUtilsFixture.h"
#include "framework/core/AppConst.h"
#include "framework/io/CodecUtil.h"
#include "framework/io/LuaConst.h"
#include "framework/io/TesselLuaFileUtils.h"

namespace {

using TesselFramework::FileUtils;
using TesselFramework::TesselLuaFileUtils;

// Opens the key to the test.
class KeyedLoader : public TesselLuaFileUtils {
public:
    using TesselLuaFileUtils::AesKey;
};

class TesselLuaFileUtilsTest : public FileUtilsModeTest {};

TEST_P(TesselLuaFileUtilsTest, ServesScriptBytesAsStoredFromTheScriptFolders) {
    // The length is given because the content has a zero byte, at which a plain C string would
    // end. It counts five leading bytes, one space and the eight letters of "bytecode", 14 in
    // total.
    const std::string stored("\x1bLJ\x02\x00 bytecode", 14);
    PackHashed("Lua/Main.lua", stored);
    PackHashed("Lua/ui/Login.lua", "return {}");
    Open(GetParam());
    FileUtils::AddLuaSearchPath(FileUtils::GetDataPath(), false);
    EXPECT_EQ(TesselLuaFileUtils::Instance(), nullptr);
    {
        // The inner block ends the loader's life before the last check, which expects the instance
        // to be null again.
        KeyedLoader loader;
        EXPECT_EQ(TesselLuaFileUtils::Instance(), &loader);
        EXPECT_EQ(loader.ReadFile("Main.lua"), std::vector<std::uint8_t>(stored.begin(), stored.end()));
        const std::string login = "return {}";
        // The name comes without ".lua" and with a subfolder, and still finds Lua/ui/Login.lua.
        EXPECT_EQ(loader.ReadFile("ui/Login"), std::vector<std::uint8_t>(login.begin(), login.end()));
        EXPECT_EQ(loader.ReadFile("ui/Missing"), std::nullopt);
        const std::string& key = loader.AesKey();
        EXPECT_EQ(key, TesselFramework::CodecUtil::getBaseKey(TesselFramework::AppConst::LuaAesBaseNum));
        // Equal addresses show that the second call returns the same string object and not an
        // equal copy.
        EXPECT_EQ(&loader.AesKey(), &key);  // built once
    }
    EXPECT_EQ(TesselLuaFileUtils::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, TesselLuaFileUtilsTest,
                         ::testing::Values(FileMode::Desktop, FileMode::Android), ModeName);

using LuaConstTest = FileUtilsFixture;

// Sets both paths by hand instead of calling Open. The folders need not exist, because the test
// compares only the resulting strings.
TEST_F(LuaConstTest, FollowsTheApplicationFolders) {
    Engine::EngineConfig config;
    config.dataPath = "/game";
    config.persistentDataPath = "/data/user";
    engine = std::make_unique<Engine::Engine>(config, std::make_unique<Engine::ManualClock>());
    using TesselFramework::LuaConst;
    EXPECT_EQ(LuaConst::luaDir(), "/game/Lua");
    EXPECT_EQ(std::string(LuaConst::osDir), "Android");
    EXPECT_EQ(LuaConst::luaResDir(), "/data/user/Android/Lua");
    EXPECT_EQ(LuaConst::zbsDir(), "/data/user/Android/Lua/mobdebug/");
    EXPECT_TRUE(LuaConst::openLuaSocket);
    EXPECT_FALSE(LuaConst::openLuaDebugger);
}

}  // namespace
