/*
 * Tests GameManager on a fresh engine: start-up settings, choice of screen resolution, the FPS
 * panel, application state callbacks into Lua and the message for a failed update. The fixture
 * registers a ResourceManager and then the GameManager through the facade, which puts them on the
 * GameManager object. Most checks read either engine state or the log lines captured by the base
 * fixture, so tests that compare log lines by position clear them first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"
#include "framework/core/AllManagers.h"
#include "framework/core/Base.h"
#include "framework/core/ManagerName.h"
#include "framework/core/NotiConst.h"
#include "framework/core/StatisticsPanel.h"
#include "lua/ScriptState.h"
#include "unit/framework/FrameworkFixture.h"

namespace TesselFramework {
namespace {

class GameManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // No LuaManager is added, and the start-up test relies on that to make the start routine
        // fail.
        TesselAppFacade::Instance().AddManager<ResourceManager>(ManagerName::Resource);
        game = TesselAppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    }
    std::vector<std::string> Texts() {
        // The captured lines are guarded by linesLock, so the texts are copied while it is held
        // and callers can inspect the copy without it.
        std::lock_guard lock(linesLock);
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l.text);
        return out;
    }
    bool Has(const std::string& text) {
        auto t = Texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, StartUpKeepsTheObjectAndNeverSleeps) {
    EXPECT_TRUE(gameManager->IsDontDestroyOnLoad());
    EXPECT_EQ(engine->GetScreen().GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(Has("Initialize OK"));
    EXPECT_FALSE(GameManager::initialize);
    Step();  // no LuaManager: the start routine fails and initialize stays false
    EXPECT_FALSE(GameManager::initialize);
}

TEST_F(GameManagerTest, SetResolutionFollowsTheLastSupportedResolution) {
    struct Case {
        std::vector<Engine::Resolution> list;
        int screenW, screenH, maxWidth;
        int wantW, wantH;  // 0: unchanged
        const char* scaleLine;
    };
    // The last list entry sets the scale: 1280 / 2560 = 0.5 turns 1440 into 720. In the second
    // case 1080 * 1336 / 1920 is 751.5, expected as 752. A width equal to the maximum changes
    // nothing. With an empty list the current screen is used instead, so 1600 x 900 limited to 800
    // becomes 800 x 450.
    const Case cases[] = {
        {{{1280, 720}, {2560, 1440}}, 2560, 1440, 1280, 1280, 720, "set resolution 1280 x 720  scale 0.5"},
        {{{1920, 1080}}, 1920, 1080, 1336, 1336, 752, nullptr},
        {{{1280, 720}}, 1280, 720, 1280, 0, 0, nullptr},
        {{}, 1600, 900, 800, 800, 450, "set resolution 800 x 450  scale 0.5"},
    };
    for (const auto& c : cases) {
        lines.clear();
        auto& screen = engine->GetScreen();
        screen.SetResolutions(c.list);
        // Each case starts in full screen, so the later check for windowed mode shows that
        // SetResolution really changed the screen.
        screen.SetResolution(c.screenW, c.screenH, true);
        game->SetResolution(c.maxWidth);
        const auto texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].rfind("Resolution ", 0), 0u) << texts[0];
        // When nothing changes, the first line must also be the only one logged.
        if (c.wantW == 0) {
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_EQ(screen.GetWidth(), c.screenW);
            continue;
        }
        EXPECT_EQ(screen.GetWidth(), c.wantW);
        EXPECT_EQ(screen.GetHeight(), c.wantH);
        EXPECT_FALSE(screen.IsFullScreen());
        if (c.scaleLine) {
            EXPECT_EQ(texts.back(), c.scaleLine);
        }
    }
    // The first line's exact form.
    lines.clear();
    engine->GetScreen().SetResolutions({{2560, 1440}});
    engine->GetScreen().SetResolution(2560, 1440, true);
    game->SetResolution(1280);
    // The text is compared character by character, spelling and spaces included.
    EXPECT_EQ(Texts()[0], "Resolution 2560 ,screen width 2560  max width 1280 lenght 1");
}

TEST_F(GameManagerTest, ShowFpsAddsOnePanelThatMeasuresOnRealTime) {
    game->ShowFPS(false);  // nothing to remove
    game->ShowFPS(true);
    game->ShowFPS(true);
    EXPECT_EQ(gameManager->GetComponents<StatisticsPanel>().size(), 1u);
    Step(0.1);
    ASSERT_EQ(engine->GetGUI().GetCommands().size(), 1u);
    // One frame of 0.1 s would measure 10, so the 30.0 is the figure shown before the first
    // measurement.
    EXPECT_EQ(engine->GetGUI().GetCommands()[0].text, "FPS:30.0");
    EXPECT_EQ(engine->GetGUI().GetCommands()[0].style.fontSize, 30);
    engine->SetTimeScale(0.0);  // real time drives it, not game time
    // Frames 2 to 11 take 0.05 s each: the 11th counted frame measures 11 / 0.5 s.
    for (int i = 0; i < 10; ++i) Step(0.05);
    EXPECT_EQ(engine->GetGUI().GetCommands()[0].text, "FPS:22.0");
    game->ShowFPS(false);
    Step();
    EXPECT_TRUE(gameManager->GetComponents<StatisticsPanel>().empty());
}

TEST_F(GameManagerTest, PauseAndFocusReachTheCallbackOncePerChange) {
    TesselLua::ScriptState lua;
    lua.DoString("events = {} function onState(name, flag) events[#events + 1] = name .. '=' .. tostring(flag) end",
                 "probe");
    // The pause is not replayed when the callback is set later. The engine remains paused, which
    // is why the next SetPaused(true) counts as no change.
    engine->SetPaused(true);  // before the callback: dropped
    game->SetAppStateCallFunc(lua.GetFunction("onState"));
    engine->SetPaused(true);  // no change
    engine->SetPaused(false);
    engine->SetFocused(false);
    engine->SetFocused(false);
    // Joining the events into one string checks their number, order and flags together. Only the
    // resume and the first loss of focus may appear.
    lua.DoString("result = table.concat(events, ',')", "probe");
    EXPECT_EQ(lua.GetTable("_G").Get<std::string>("result"), "OnApplicationPause=false,OnApplicationFocus=false");
    // An empty function removes the callback, and the focus change after it must pass without one.
    // This also lets go of the Lua function while the local script state still exists, since that
    // state is destroyed before TearDown runs.
    game->SetAppStateCallFunc({});
    engine->SetFocused(true);
    EXPECT_TRUE(game->GetAppStateCallFunc().IsNull());
}

class UpdateListener : public View {
public:
    // Only the latest body is kept, which is enough for the single message this listener expects.
    void OnMessage(const IMessage& m) override { body = BodyToString(m.Body()); }
    void Listen() { RegisterMessage(this, {NotiConst::UPDATE_MESSAGE}); }
    std::string body;
};

TEST_F(GameManagerTest, UpdateFailedSendsUpdateMessage) {
    auto* view = engine->CreateSceneObject("View")->AddComponent<UpdateListener>();
    view->Listen();
    game->OnUpdateFailed("a.zip");
    // The body is a fixed failure text followed by the name passed in, so the listener sees which
    // file failed.
    EXPECT_EQ(view->body, "更新失败!>a.zip");
}

}  // namespace
}  // namespace TesselFramework
