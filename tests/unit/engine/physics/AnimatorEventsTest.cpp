/*
 * Drives an Animator frame by frame and checks which clip events reach a component on the same
 * object, and when. The fixture builds one controller with a one-shot clip, a looping clip and a
 * clip whose event has no receiver. EventSink appends what it accepts to the fixture's log, and
 * Take empties that log, so each expectation covers only the steps since the last one. A last test
 * uses the same stepping to check the delay and the emission switch of particle systems.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "unit/engine/EngineFixture.h"

namespace {

using Log = std::vector<std::string>;

// Receives the animation events "Hit" and "Step" by name.
class EventSink : public Engine::Component {
public:
    // The log is borrowed and must outlive the component.
    explicit EventSink(Log* log) : m_log(log) {}
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        // Returning false means the message was not handled; for "Shout" this leads to the
        // no-receiver warning tested below.
        if (method != "Hit" && method != "Step") return false;
        m_log->push_back(std::string(method) + ":" + text);
        return true;
    }

private:
    Log* m_log;
};

class AnimatorEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto controller = std::make_shared<Engine::RuntimeAnimatorController>();
        auto attack = std::make_shared<Engine::AnimationClip>();
        attack->name = "Attack";
        attack->length = 1.0f;
        // Listed out of time order, with events at both ends of the clip: 0 must fire on the first
        // frame and 1.0 at the very end.
        attack->events = {{0.5f, "Hit", "slash"}, {0.0f, "Step", "wind-up"}, {1.0f, "Step", "recover"}};
        auto walk = std::make_shared<Engine::AnimationClip>();
        walk->name = "Walk";
        walk->length = 0.5f;
        walk->isLooping = true;
        walk->events = {{0.25f, "Step", "foot"}};
        auto missing = std::make_shared<Engine::AnimationClip>();
        missing->name = "Taunt";
        missing->events = {{0.1f, "Shout", ""}};
        controller->animationClips = {attack, walk, missing};
        Engine::SceneObject* hero = engine->CreateSceneObject("Hero");
        hero->AddComponent<EventSink>(&log);
        animator = hero->AddComponent<Engine::Animator>();
        animator->runtimeAnimatorController = controller;
    }
    // Swapping leaves the log empty for the next group of steps.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    Engine::Animator* animator = nullptr;
    Log log;
};

TEST_F(AnimatorEventsTest, EachEventFiresOnceWhenTheStatePassesIt) {
    animator->Play("Attack");
    Step(0.25);
    EXPECT_EQ(Take(), Log{"Step:wind-up"});  // the event at 0, on the first frame
    // The clip goes from 0.25 to 0.45, still short of the event at 0.5; the next step reaches 0.55
    // and passes it.
    Step(0.2);
    EXPECT_EQ(Take(), Log{});
    Step(0.1);
    EXPECT_EQ(Take(), Log{"Hit:slash"});
    // 0.55 becomes 0.8 and then 1.05. The step overshoots the clip's end, yet the event at exactly
    // 1.0 must not be lost.
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(Take(), Log{"Step:recover"});
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(Take(), Log{});  // played once: nothing more
    // Playing again starts over.
    animator->Play("Attack");
    // 0.3 passes the event at 0 and 0.6 the one at 0.5, so restarting also makes the events ready
    // to fire again.
    Step(0.3);
    Step(0.3);
    EXPECT_EQ(Take(), (Log{"Step:wind-up", "Hit:slash"}));
}

TEST_F(AnimatorEventsTest, LoopingClipsFireOncePerPassAndSpeedZeroHoldsThem) {
    // The clip is 0.5 long with its event at 0.25, so on a running clock it fires at 0.25, 0.75,
    // 1.25 and so on.
    animator->Play("Walk");
    Step(0.3);
    EXPECT_EQ(Take(), Log{"Step:foot"});
    Step(0.3);  // 0.6: the next pass's 0.75 is still ahead
    EXPECT_EQ(Take(), Log{});
    Step(0.3);  // 0.9
    EXPECT_EQ(Take(), Log{"Step:foot"});
    // The clock stays at 0.9. Had these two steps counted it would reach 1.5 and fire the event at
    // 1.25.
    animator->SetSpeed(0.0f);
    Step(0.3);
    Step(0.3);
    EXPECT_EQ(Take(), Log{});
    animator->SetSpeed(1.0f);
    Step(0.3);  // 1.2: passes 1.25? no; 1.2 < 1.25
    EXPECT_EQ(Take(), Log{});
    Step(0.3);  // 1.5: passes 1.25
    EXPECT_EQ(Take(), Log{"Step:foot"});
}

TEST_F(AnimatorEventsTest, AnEventNobodyReceivesIsAWarning) {
    animator->Play("Taunt");
    // Passes the event at 0.1. The object does have an EventSink, but it refuses this name.
    Step(0.2);
    std::lock_guard lock(linesLock);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().type, Engine::LogType::Warning);
    EXPECT_EQ(lines.back().text, "Animation event 'Shout' of clip 'Taunt' on 'Hero' has no receiver");
}

TEST_F(AnimatorEventsTest, ParticleEmissionWaitsForItsDelayAndCanBeSwitchedOff) {
    Engine::SceneObject* fx = engine->CreateSceneObject("Fx");
    auto* delayed = fx->AddComponent<Engine::ParticleSystem>();
    delayed->loop = false;
    delayed->startDelay = 1.0f;
    delayed->duration = 1.0f;
    delayed->emissionRate = 10.0f;
    auto* quiet = fx->AddComponent<Engine::ParticleSystem>();
    quiet->emissionEnabled = false;
    // Quarter seconds are exact in binary, so four of them add up to exactly the delay of 1 s.
    for (int i = 0; i < 4; ++i) Step(0.25);  // the first frame starts them; 1 s: the delay is over
    EXPECT_EQ(delayed->GetParticleCount(), 0);
    Step(0.25);  // 0.25 s into the window
    // 0.25 s at 10 per second is 2.5 particles, and only whole ones appear.
    EXPECT_EQ(delayed->GetParticleCount(), 2);
    // 2.25 s in total, past the end of the window at delay 1 + duration 1; without looping the
    // system stops.
    for (int i = 0; i < 4; ++i) Step(0.25);
    EXPECT_FALSE(delayed->IsPlaying());
    EXPECT_EQ(quiet->GetParticleCount(), 0);
    // Switching emission off does not stop the system itself.
    EXPECT_TRUE(quiet->IsPlaying());
}

}  // namespace
