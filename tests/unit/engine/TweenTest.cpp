/*
 * Checks tweens, which move a value over time through a setter, from their easing curves up to the
 * manager that creates, updates and kills them. A test gets a shared handle from the manager, sets
 * options on it, then steps frames and compares the value, the handle's state and the captured log
 * lines. Most steps are 0.25 s of a one-second tween, so progress falls on exact binary fractions
 * and many results can be compared without tolerance. Setters capture locals by reference, so a
 * tween must have ended, or be stepped no more, once those locals are gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using Engine::Ease;
using Engine::LogBehaviour;
using Engine::LogType;

class TweenTest : public EngineFixture {
protected:
    // The manager is looked up through the engine on each call, so the tests keep no pointer to
    // it.
    Engine::TweenManager& Tweens() { return Engine::TweenManager::Of(*engine); }

    int CountLines(LogType type) const {
        int n = 0;
        for (auto& line : lines) n += line.type == type;
        return n;
    }
};

TEST(EaseTest, EndpointsAndMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The middle values tell the curves apart where the endpoints cannot: InSine gives 1 -
    // cos(45°) = 0.2929 and OutCubic 1 - 0.5^3 = 0.875. OutBack and OutElastic lie above 1 here
    // because they overshoot before settling, so only progress is clamped, not the result.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710677f},
        {Ease::InOutSine, 0.5f},      {Ease::OutBack, 1.0876975f}, {Ease::OutElastic, 1.015625f},
        {Ease::OutBounce, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Engine::EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_FLOAT_EQ(Engine::EvaluateEase(c.ease, 2.0f), 1.0f);  // progress is clamped
    }
}

TEST_F(TweenTest, ValueReachesTargetExactlyWithOneCompletion) {
    float value = 0.3f;
    int completed = 0;
    auto tween = Tweens().To([&] { return value; }, [&](float v) { value = v; }, 7.1f, 1.0);
    tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    value = 2.0f;  // the start value is read when the tween begins
    Step(0.25);
    // A quarter of the way from 2.0 to 7.1 is 2.0 + 5.1 * 0.25 = 3.275; starting from the 0.3 seen
    // at creation would give 2.0.
    EXPECT_FLOAT_EQ(value, 3.275f);
    Step(0.25);
    Step(0.25);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(completed, 0);
    Step(0.25);
    // Compared exactly, since an end value reached by interpolation could be off by a rounding
    // step.
    EXPECT_EQ(value, 7.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    Step(0.25);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EaseShapesTheTweenAndDefaultIsOutQuad) {
    float value = 0.0f;
    auto byDefault = Tweens().Value(0.0f, 100.0f, 1.0, [&](float v) { value = v; });
    EXPECT_EQ(byDefault->GetEase(), Ease::OutQuad);
    Step(0.25);
    Step(0.25);
    // Half way, OutQuad gives 1 - 0.5^2 = 0.75 of the range, where a linear tween would be at 50.
    EXPECT_FLOAT_EQ(value, 75.0f);
}

TEST_F(TweenTest, DelayYoyoLoopsAndPause) {
    std::vector<float> seen;
    auto tween = Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { seen.push_back(v); });
    tween->SetEase(Ease::Linear).SetDelay(0.25).SetLoops(2, Engine::LoopType::Yoyo);
    Step(0.25);  // the delay ends; the tween begins at its start
    Step(0.25);
    tween->Pause();
    // The setter is not called while paused, so this step adds no entry to the list.
    Step(0.25);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    tween->Play();
    // The seven steps add 0.5, 0.75 and 1.0 on the way up, then 0.75 down to 0.0 on the way back.
    for (int i = 0; i < 7; ++i) Step(0.25);
    // An even number of yoyo runs ends back at the start.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float value = 0.0f;
        int completed = 0;
        auto tween = Tweens().Value(0.0f, 8.0f, 1.0, [&](float v) { value = v; });
        tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        Step(0.25);
        // Killing with completion jumps to the end value and fires the callback; without it the
        // value stays at 2.0, a quarter of 8.
        tween->Kill(complete);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(value, complete ? 8.0f : 2.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        Step(0.25);
        tween->Kill(true);  // an ended tween stays ended
        EXPECT_EQ(value, complete ? 8.0f : 2.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, KillTweensOfTargetAndAll) {
    auto* a = engine->CreateSceneObject("A");
    auto* b = engine->CreateSceneObject("B");
    auto moveA = Tweens().LocalMove(a, {1, 2, 3}, 1.0);
    auto fadeA = Tweens().Value(
        0.0f, 1.0f, 1.0, [](float) {}, a);
    auto moveB = Tweens().LocalMove(b, {4, 5, 6}, 1.0);
    // Both the move and the plain value tween given a as its target are counted, and completing
    // puts a at its end position without any frame having run.
    EXPECT_EQ(Tweens().KillTweensOf(a, true), 2);
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(fadeA->IsActive());
    EXPECT_TRUE(moveB->IsActive());
    // Only the tween on b is left. It is killed without completing before its first update, so b
    // stays at the origin.
    EXPECT_EQ(Tweens().KillAll(), 1);
    Step();
    EXPECT_EQ(b->GetTransform()->GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(TweenTest, TweenOnDestroyedObjectIsDroppedWithWarning) {
    auto* obj = engine->CreateSceneObject("Mover");
    int completed = 0;
    auto tween = Tweens().LocalMove(obj, {10, 0, 0}, 1.0);
    tween->OnComplete([&] { ++completed; });
    Step(0.25);
    engine->Destroy(obj);
    Step(0.25);  // the object goes at the end of this frame
    EXPECT_FALSE(tween->IsActive());
    Step(0.25);
    // Completing by hand after the target has gone neither fires the callback nor adds a second
    // warning.
    tween->Kill(true);
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(CountLines(LogType::Warning), 1);
    EXPECT_NE(lines.back().text.find("'Mover' was destroyed"), std::string::npos);
}

TEST_F(TweenTest, ZeroTimeScaleFreezesOnlyScaledTweens) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
    Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { unscaled = v; })->SetEase(Ease::Linear).SetUnscaled();
    engine->SetTimeScale(0.0);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
    engine->SetTimeScale(1.0);
    Step(0.25);
    EXPECT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, LogBehaviourAndSafeMode) {
    struct Case {
        bool safeMode;
        LogBehaviour log;
        int warnings, errors, exceptions;
    };
    // The destroyed target gives the warning and the throwing setter the error. ErrorsOnly drops
    // just the warning; with safe mode off, both come out as exceptions instead, whatever the log
    // setting.
    const Case cases[] = {
        {true, LogBehaviour::Default, 1, 1, 0},
        {true, LogBehaviour::ErrorsOnly, 0, 1, 0},
        {false, LogBehaviour::ErrorsOnly, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.log) * 10 + c.safeMode);
        lines.clear();
        Tweens().Init(false, c.safeMode, c.log);
        auto* obj = engine->CreateSceneObject("Doomed");
        Tweens().LocalMove(obj, {1, 1, 1}, 1.0);
        auto failing =
            Tweens().Value(0.0f, 1.0f, 1.0, [](float) { throw std::runtime_error("setter broke"); });
        float other = 0.0f;
        Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { other = v; });
        // Removes the object at once, so the tween meets a missing target on its very first
        // update.
        engine->DestroyImmediate(obj);
        Step(0.25);
        EXPECT_FALSE(failing->IsActive());
        EXPECT_GT(other, 0.0f);  // the others go on
        EXPECT_EQ(CountLines(LogType::Warning), c.warnings);
        EXPECT_EQ(CountLines(LogType::Error), c.errors);
        EXPECT_EQ(CountLines(LogType::Exception), c.exceptions);
        // The surviving tween writes to a local of this pass, so it has to be gone before the next
        // one.
        Tweens().KillAll();
    }
}

TEST_F(TweenTest, RecyclingNeverReusesAHeldTween) {
    Tweens().Init(true, true, LogBehaviour::ErrorsOnly);
    float first = 0.0f;
    float second = 0.0f;
    // The test's own handle is what must keep this tween out of reuse after it ends.
    auto held = Tweens().Value(0.0f, 1.0f, 0.25, [&](float v) { first = v; });
    Step(0.25);
    ASSERT_FALSE(held->IsActive());
    Step(0.25);  // the ended tween leaves the list
    auto next = Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { second = v; });
    EXPECT_NE(next.get(), held.get());
    // Playing an ended tween must neither revive it nor disturb the new one.
    held->Play();
    Step(0.25);
    EXPECT_FALSE(held->IsActive());
    EXPECT_EQ(first, 1.0f);
    EXPECT_GT(second, 0.0f);
}

TEST_F(TweenTest, InvalidArgumentsRaise) {
    EXPECT_THROW(Tweens().Value(0, 1, -1.0, [](float) {}), Engine::ArgumentError);
    EXPECT_THROW(Tweens().LocalMove(nullptr, {}, 1.0), Engine::NullObjectError);
    auto tween = Tweens().Value(0, 1, 1.0, [](float) {});
    EXPECT_THROW(tween->SetLoops(0), Engine::ArgumentError);
    EXPECT_THROW(tween->SetDelay(-0.5), Engine::ArgumentError);
}

}  // namespace
