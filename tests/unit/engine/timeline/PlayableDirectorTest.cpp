/*
 * Drives a director through a short timeline and checks which clip callbacks fire, in what order
 * and at what time. The timeline's assets create recording behaviours that all write to the
 * fixture's one log and last frame, so the order across clips can be compared. Most tests are
 * tables of actions handed to Run, where each row relies on the state left by the rows before it.
 * Play, Pause and Stop act on the director at once, while time moves and clips begin only in Step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// Writes "<clip>:<event>" for every callback except the per-frame ones,
// which it keeps as the last frame seen.
class RecordingBehaviour : public PlayableBehaviour {
public:
    RecordingBehaviour(std::string name, Log& log, std::string& lastFrame)
        : m_name(std::move(name)), m_log(log), m_lastFrame(lastFrame) {}
    void OnGraphStart(Playable&) override { m_log.push_back(m_name + ":start"); }
    void OnGraphStop(Playable&) override { m_log.push_back(m_name + ":stop"); }
    void OnBehaviourPlay(Playable&, const FrameData&) override { m_log.push_back(m_name + ":play"); }
    void OnBehaviourPause(Playable&, const FrameData&) override { m_log.push_back(m_name + ":pause"); }
    // Keeps just the latest frame. The time is that of the playable, counted from the start of its
    // clip, and a missing target is written as "nothing".
    void ProcessFrame(Playable& playable, const FrameData& info, Object* playerData) override {
        m_lastFrame = m_name + " t=" + std::to_string(playable.time) +
                      " dt=" + std::to_string(info.deltaTime) + " on " +
                      (playerData ? playerData->GetName() : "nothing");
    }

private:
    std::string m_name;
    Log& m_log;
    std::string& m_lastFrame;
};

class RecordingAsset : public PlayableAsset {
public:
    RecordingAsset(std::string name, Log& log, std::string& lastFrame)
        : PlayableAsset(std::move(name)), m_log(log), m_lastFrame(lastFrame) {}
    // Every call makes a new behaviour named after the asset, so the log's prefixes tell the clips
    // apart.
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&, SceneObject*) override {
        return std::make_shared<RecordingBehaviour>(GetName(), m_log, m_lastFrame);
    }

private:
    Log& m_log;
    std::string& m_lastFrame;
};

// Clip A over [0.25, 0.75), clip B over [0.75, 1); frames of 0.25 s.
class PlayableDirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timeline = std::make_shared<TimelineAsset>("cut-scene");
        track = timeline->CreateTrack<PlayableTrack>("dialogue");
        track->CreateClip(std::make_shared<RecordingAsset>("A", log, lastFrame), 0.25, 0.5);
        // Starts exactly where A ends, so one step at 0.75 has to close A and open B.
        track->CreateClip(std::make_shared<RecordingAsset>("B", log, lastFrame), 0.75, 0.25);
        director = engine->CreateSceneObject("director")->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(timeline);
    }
    struct Action {
        std::function<void()> run;
        Log expected;
        double time;
    };
    void Run(const std::vector<Action>& actions) {
        for (size_t i = 0; i < actions.size(); ++i) {
            // Cleared before each action, so a row lists only the callbacks of its own action, and
            // anything logged between two runs is dropped.
            log.clear();
            actions[i].run();
            EXPECT_EQ(log, actions[i].expected) << "action " << i;
            // Steps of 0.25 are exact in binary, so the summed times match without a tolerance.
            EXPECT_DOUBLE_EQ(director->GetTime(), actions[i].time) << "action " << i;
        }
    }
    // Returns the step for later use and runs nothing itself, so it can stand in an action table.
    std::function<void()> StepOnce() {
        return [this] { Step(0.25); };
    }

    Log log;
    std::string lastFrame;
    std::shared_ptr<TimelineAsset> timeline;
    std::shared_ptr<PlayableTrack> track;
    PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, ClipsPlayAndPauseAsTimePassesTheirEdgesAndOnPauseAndStop) {
    // Play starts both clips but plays neither, because time 0 lies before A. Stop pauses the clip
    // still playing before it stops them all and returns to time 0; a second Stop logs nothing.
    Run({
        {[this] { director->Play(); }, {"A:start", "B:start"}, 0.0},
        {StepOnce(), {"A:play"}, 0.25},
        {StepOnce(), {}, 0.5},
        {[this] { director->Pause(); }, {"A:pause"}, 0.5},
        {StepOnce(), {}, 0.5},
        {[this] { director->Resume(); }, {}, 0.5},
        {StepOnce(), {"B:play"}, 0.75},  // A was paused and its time is over
        {StepOnce(), {}, 1.0},           // holding at the end keeps B played
        {StepOnce(), {}, 1.0},
        {[this] { director->Stop(); }, {"B:pause", "A:stop", "B:stop"}, 0.0},
        {[this] { director->Stop(); }, {}, 0.0},
    });
    // A stopped director reports the same state as a paused one.
    EXPECT_EQ(director->GetState(), PlayState::Paused);
}

TEST_F(PlayableDirectorTest, ResumingInsideAClipPlaysItAgain) {
    // Resume itself logs nothing; the clip plays again in the next step, at 0.5, which is still
    // inside A. Disabling the director acts like Stop and also resets the time.
    Run({
        {[this] { director->Play(); }, {"A:start", "B:start"}, 0.0},
        {StepOnce(), {"A:play"}, 0.25},
        {[this] { director->Pause(); }, {"A:pause"}, 0.25},
        {[this] { director->Resume(); }, {}, 0.25},
        {StepOnce(), {"A:play"}, 0.5},
        {[this] { director->SetEnabled(false); }, {"A:pause", "A:stop", "B:stop"}, 0.0},
    });
}

TEST_F(PlayableDirectorTest, LoopStartsOverAndNoneStopsAtTheEnd) {
    director->extrapolationMode = DirectorWrapMode::Loop;
    // The step from 0.75 reaches the end at 1.0 and wraps to 0.0, which pauses B. The graph is
    // neither stopped nor started again, so A only logs a new play.
    Run({
        {[this] { director->Play(); }, {"A:start", "B:start"}, 0.0},
        {StepOnce(), {"A:play"}, 0.25},
        {StepOnce(), {}, 0.5},
        {StepOnce(), {"A:pause", "B:play"}, 0.75},
        {StepOnce(), {"B:pause"}, 0.0},
        {StepOnce(), {"A:play"}, 0.25},
    });
    // Ends the looping graph, so the Play below starts afresh. Its callbacks fall outside any
    // action and are cleared by the next run.
    director->Stop();
    director->extrapolationMode = DirectorWrapMode::None;
    // Three steps count as one action here, which shows that A's pause comes before B's play at
    // their common edge. Reaching the end then stops the graph just as Stop would.
    Run({
        {[this] { director->Play(); }, {"A:start", "B:start"}, 0.0},
        {[this] { Step(0.25), Step(0.25), Step(0.25); }, {"A:play", "A:pause", "B:play"}, 0.75},
        {StepOnce(), {"B:pause", "A:stop", "B:stop"}, 0.0},
    });
    EXPECT_EQ(director->GetState(), PlayState::Paused);
}

TEST_F(PlayableDirectorTest, FramesReachTheTrackBindingWithTheirTimeStep) {
    SceneObject* actor = engine->CreateSceneObject("actor");
    director->SetGenericBinding(track.get(), actor);
    EXPECT_EQ(director->GetGenericBinding(track.get()), actor);
    director->Play();
    Step(0.25);
    Step(0.25);
    // The director is at 0.5 and A began at 0.25, so the clip's own time is 0.25.
    EXPECT_EQ(lastFrame, "A t=0.250000 dt=0.250000 on actor");
    engine->DestroyImmediate(actor);
    // Destroying the bound object empties the binding, so the next frame reaches B without a
    // target instead of with a dead one.
    EXPECT_EQ(director->GetGenericBinding(track.get()), nullptr);
    Step(0.25);
    EXPECT_EQ(lastFrame, "B t=0.000000 dt=0.250000 on nothing");
    EXPECT_THROW(director->SetGenericBinding(nullptr, actor), NullObjectError);
}

TEST_F(PlayableDirectorTest, OutputsAndActivationTracks) {
    // Added after the timeline was given to the director but before Play, and it still takes part.
    auto shown = timeline->CreateTrack<ActivationTrack>("door");
    shown->CreateActivationClip(0.5, 0.25);
    // One output for each track, in the order the tracks were created.
    const std::vector<PlayableBinding> outputs = timeline->GetOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].streamName, "dialogue");
    EXPECT_EQ(outputs[0].sourceObject, track);
    EXPECT_EQ(outputs[0].outputTargetType, "");
    EXPECT_EQ(outputs[1].sourceObject, shown);
    EXPECT_EQ(outputs[1].outputTargetType, "SceneObject");

    SceneObject* door = engine->CreateSceneObject("door");
    door->SetActive(false);
    director->SetGenericBinding(shown.get(), door);
    director->Play();
    // The clip covers 0.5 up to but not including 0.75: the door is hidden at 0.25, shown at 0.5
    // and hidden again at 0.75.
    Step(0.25);
    EXPECT_FALSE(door->IsActiveSelf());
    Step(0.25);
    EXPECT_TRUE(door->IsActiveSelf());
    Step(0.25);
    EXPECT_FALSE(door->IsActiveSelf());
}

}  // namespace
}  // namespace Engine
