// The helper API from a real VM with every binding.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/net/NetworkManager.h"
#include "framework/script/LuaHelper.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

class LuaHelperTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RunLua("H = TesselFramework.LuaHelper SO = Engine.SceneObject");
    }
    void TearDown() override {
        LuaHelper::autoTextLocationAction.Release();
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    bool Saw(Engine::LogType type, const std::string& text) {
        std::lock_guard lock(linesLock);
        for (const Line& line : lines)
            if (line.type == type && line.text == text) return true;
        return false;
    }
};

TEST_F(LuaHelperTest, ManagersTypesAndValues) {
    TesselAppFacade::Instance().AddManager<NetworkManager>(ManagerName::Network);
    ExpectAll({
        {"H.GetNetManager() == TesselFramework.TesselAppFacade.Instance:GetManager('NetworkManager')",
         "true"},
        {"H.GetResManager()", "nil"},
        {"H.GetType('TesselFramework.LuaHelper') == H", "true"},
        {"H.GetType('TesselFramework')", "nil"},  // a namespace, not a class
        {"H.GetType('No.Such')", "nil"},
        {"H.GetClientVersion()", "1.29.0.1"},
        {"H.GetVector2(1, 2)", "(1.0, 2.0)"},
        {"#H.GetList() + #H.GetTexture2DList()", "0"},
        {"H.LongToString(9007199254740993)", "9007199254740992"},  // Lua numbers are doubles
        {"H.StringRelaceAll('aaa-aa', 'aa', 'b')", "ba-b"},
        {"H.StringRelaceAll('none', 'x', 'y')", "none"},
        {"H.ObjectIsNull(nil) and not H.ObjectIsNull(3) and not H.ObjectIsNull({})", "true"},
    });
    EXPECT_NE(ErrorOf("H.StringRelaceAll('a', '', 'b')"), "");
}

TEST_F(LuaHelperTest, ChildrenActiveStateAndCopies) {
    RunLua(R"(
        root = SO.New('Root')
        a = SO.New('A') a.parent = root
        b = SO.New('B') b.parent = root
        hidden = SO.New('Deep') hidden.parent = a hidden.active = false
        deep = SO.New('Deep') deep.parent = b)");
    ExpectAll({
        {"#H.GetChildren(root) .. #H.GetChildrenAsArray(root)", "22"},
        {"H.GetChildren(root)[1] == a and H.GetChildren(root)[2] == b", "true"},
        {"H.GetChildByName(root, 'Root') == root", "true"},
        {"H.GetChildByName(root, 'Deep') == deep", "true"},  // the inactive one is skipped
        {"H.GetChildByName(root, 'None')", "nil"},
    });
    RunLua("copy = H.Instantiate(a) under = H.Instantiate(b, a) H.SetActive(b, false)");
    ExpectAll({{"copy.name .. '|' .. tostring(copy.parent)", "A(Clone)|nil"},
               {"under.parent == a", "true"},
               {"b.activeSelf", "false"}});
    RunLua("Engine.Object.Destroy(copy)");
    Step();
    EXPECT_EQ(Eval("H.ObjectIsNull(copy)"), "true");
}

TEST_F(LuaHelperTest, ScriptCallbacksAndTheirLines) {
    RunLua(R"(
        got = {}
        H.OnCallLuaFunc('a\0b', function(s) got[#got + 1] = #s end)
        H.OnJsonCallFunc('{"k":1}', function(s) got[#got + 1] = s end)
        H.OnCallLuaFunc('xy', nil)
        H.SetAutoLocationTextAction(function() end))");
    EXPECT_EQ(Eval("got[1] .. ' ' .. got[2]"), "3 {\"k\":1}");
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnCallLuaFunc length:>>3"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnCallLuaFunc length:>>2"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnJsonCallback data:>>{\"k\":1} lenght:>>7"));
    EXPECT_FALSE(LuaHelper::autoTextLocationAction.IsNull());
}

TEST_F(LuaHelperTest, TweensAndGamePause) {
    RunLua("seen = {} t = H.TweenToHelper(function(v) seen[#seen + 1] = v end, 0, 10, 1)");
    for (int i = 0; i < 12; ++i) Step(0.1);
    EXPECT_EQ(Eval("seen[#seen]"), "10");
    EXPECT_EQ(Eval("#seen > 5 and not t:IsActive()"), "true");
    RunLua("H.PauseGame()");
    EXPECT_EQ(engine->GetTime().timeScale, 0.0);
    RunLua("H.ResumeGame()");
    EXPECT_EQ(engine->GetTime().timeScale, 1.0);
}

TEST_F(LuaHelperTest, EmailLinksEncodeWhatAUriCannotHold) {
    EXPECT_EQ(LuaHelper::EmailLink("a@b.com", "Hello there", "第1行&x"),
              "mailto:a@b.com?subject=Hello%20there&body=%E7%AC%AC1%E8%A1%8C&x");
}

}  // namespace
}  // namespace TesselFramework
