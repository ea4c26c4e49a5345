/*
 * Plays timelines whose script clips call Lua functions, and checks when the calls come and with
 * which arguments. The fixture puts a CallLuaPlayableAsset on a timeline in a PlayableDirector;
 * each test sets `asset->method` or `args` before Play and then steps the engine. Entering a clip
 * calls the function with true, leaving it calls with false, and the Lua functions log this in
 * `calls`. That log is never emptied, so expectations list everything since setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/script/CallLuaPlayable.h"
#include "framework/script/LuaManager.h"
#include "unit/framework/FrameworkFixture.h"

namespace TesselFramework {
namespace {

// A real script VM whose functions record their calls in `calls`; a
// timeline with one script clip over [0.25, 0.75) of 1.5 s, played in 0.25 s frames.
class CallLuaPlayableTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        lua = TesselAppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
        // table.concat does not accept booleans, so the first argument goes through tostring;
        // select(2, ...) stands last and therefore expands to all remaining arguments.
        lua->GetLuaState()->DoString(
            "calls = {} PlayableFunctions = {} "
            "function PlayableFunctions.PlayDialogue(...) calls[#calls + 1] = "
            "table.concat({tostring(select(1, ...)), "
            "select(2, ...)}, ',') end "
            "function Shout(on) calls[#calls + 1] = 'shout ' .. tostring(on) end",
            "setup.lua");
        // Kept as a member so that a test can still change the function name and arguments after
        // the clip has been created.
        asset = std::make_shared<CallLuaPlayableAsset>();
        auto timeline = std::make_shared<Engine::TimelineAsset>("scene");
        timeline->CreateTrack<Engine::PlayableTrack>("script")->CreateClip(asset, 0.25, 0.5);
        // An unbound clip later on, so the timeline goes on after the script clip.
        timeline->CreateTrack<Engine::ActivationTrack>("later")->CreateActivationClip(1.0, 0.5);
        director = engine->CreateSceneObject("director")->AddComponent<Engine::PlayableDirector>();
        director->SetPlayableAsset(timeline);
    }
    std::string Calls() {
        // Defines the helper anew on each call and reads the log without clearing it.
        lua->GetLuaState()->DoString("function __calls() return table.concat(calls, ' | ') end", "probe.lua");
        return lua->GetLuaState()->GetFunction("__calls").CallResult<std::string>();
    }

    LuaManager* lua = nullptr;
    std::shared_ptr<CallLuaPlayableAsset> asset;
    Engine::PlayableDirector* director = nullptr;
};

TEST_F(CallLuaPlayableTest, StartAndStopCallTheDefaultFunctionWithTrueThenFalseAndTheArgs) {
    EXPECT_EQ(asset->method, "PlayableFunctions.PlayDialogue");
    asset->args = {"dialog_7", "npc"};
    director->Play();
    // Play starts at time 0, before the clip, so nothing has been called yet.
    EXPECT_EQ(Calls(), "");
    Step(0.25);
    EXPECT_EQ(Calls(), "true,dialog_7,npc");
    // At 0.5 s the clip is still running, and staying inside it makes no further call.
    Step(0.25);
    EXPECT_EQ(Calls(), "true,dialog_7,npc");
    Step(0.25);  // the clip ends
    EXPECT_EQ(Calls(), "true,dialog_7,npc | false,dialog_7,npc");
}

TEST_F(CallLuaPlayableTest, PauseResumeAndStopKeepTheCallsStrictlyAlternating) {
    asset->method = "Shout";
    director->Play();
    Step(0.25);
    // Pausing inside the clip counts as leaving it and resuming as entering it again. The second
    // Pause and the second Stop find nothing to leave and add no call.
    director->Pause();
    director->Pause();
    director->Resume();
    Step(0.25);
    director->Stop();
    director->Stop();
    EXPECT_EQ(Calls(), "shout true | shout false | shout true | shout false");

    // The behaviour itself ignores repeated transitions.
    CallLuaPlayable behaviour;
    // Driven directly, without a director. It starts out not playing, so the first pause is
    // ignored, as is the second play; only one true and one false join the four earlier entries.
    behaviour.method = "Shout";
    Engine::Playable playable;
    behaviour.OnBehaviourPause(playable, {});
    behaviour.OnBehaviourPlay(playable, {});
    behaviour.OnBehaviourPlay(playable, {});
    behaviour.OnBehaviourPause(playable, {});
    EXPECT_EQ(Calls(), "shout true | shout false | shout true | shout false | shout true | shout false");
}

TEST_F(CallLuaPlayableTest, AMissingFunctionIsReportedAndNothingIsCalled) {
    asset->method = "Nowhere.ToBeFound";
    director->Play();
    // Three frames reach 0.75 s, so the clip both starts and ends and each transition looks for
    // the function.
    Step(0.25);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(Calls(), "");
    std::lock_guard lock(linesLock);
    int reports = 0;
    for (const Line& line : lines)
        if (line.type == Engine::LogType::Error &&
            line.text == "[CallLuaPlayable] script function 'Nowhere.ToBeFound' does not exist")
            ++reports;
    EXPECT_EQ(reports, 2);  // once on start, once on stop
}

TEST_F(CallLuaPlayableTest, ScriptErrorsReachTheEngineAsUncaughtExceptions) {
    lua->GetLuaState()->DoString("function Broken() error('boom') end", "broken.lua");
    asset->method = "Broken";
    director->Play();
    Step(0.25);
    // The error does not escape from Step. It becomes the last console line, of type Exception,
    // while a missing function is logged as Error.
    std::lock_guard lock(linesLock);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().type, Engine::LogType::Exception);
    EXPECT_NE(lines.back().text.find("boom"), std::string::npos) << lines.back().text;
}

TEST_F(CallLuaPlayableTest, ScriptsBuildBindAndPlayTimelines) {
    // `names`, `bound` and `director` are globals because later chunks read them; locals would be
    // gone once this chunk ends. The outputs array counts from 1 in track order, so outputs[2] is
    // the activation track.
    lua->GetLuaState()->DoString(
        "local t = Engine.TimelineAsset.New('show') "
        "local track = t:CreatePlayableTrack('talk') "
        "local clip = TesselFramework.CallLuaPlayableAsset.New() clip.method = 'Shout' clip.args = {'x'} "
        "track:CreateClip(clip, 0, 0.25) "
        "t:CreateActivationTrack('door'):CreateActivationClip(0, 1) "
        "local d = Engine.SceneObject.New('d2'):AddComponent('PlayableDirector') "
        "d.playableAsset = t "
        "d:SetGenericBinding(t.outputs[2].sourceObject, Engine.SceneObject.New('door')) "
        "names = t.outputs[1].streamName .. ',' .. t.outputs[2].streamName .. ',' .. "
        "t.outputs[2].outputTargetType "
        "bound = d:GetGenericBinding(t.outputs[2].sourceObject).name "
        "d:Play() director = d",
        "timeline.lua");
    // One frame reaches 0.25 s, the end of the script clip, so both its calls are logged. The
    // activation clip lasts until 1 s, which keeps the director playing.
    Step(0.25);
    // Wraps an expression in a function so that its value can be fetched as a string; tostring
    // lets booleans and numbers through as well.
    const auto text = [&](const char* expression) {
        lua->GetLuaState()->DoString(std::string("function __text() return tostring(") + expression + ") end",
                                     "probe.lua");
        return lua->GetLuaState()->GetFunction("__text").CallResult<std::string>();
    };
    EXPECT_EQ(text("names"), "talk,door,SceneObject");
    EXPECT_EQ(text("bound"), "door");
    EXPECT_EQ(text("director.state == Engine.PlayState.Playing"), "true");
    EXPECT_EQ(text("director.time"), "0.25");
    EXPECT_EQ(Calls(), "shout true | shout false");
}

}  // namespace
}  // namespace TesselFramework
