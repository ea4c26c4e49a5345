/*
 * Checks that a Delay component holds back the particles and animations of its object and of a
 * child until its time has passed, and does so again after each re-enable. Build makes the effect,
 * Step moves the clock by a quarter second, and Held and Released describe the two states expected
 * before and after the delay. The last test shows a particle system without a Delay, as the
 * baseline.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "framework/services/Delay.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

// An effect: particles and an animation on the object and on a child.
class DelayTest : public ServiceFixture {
protected:
    // The object stays inactive while its parts are added, so that activating it at the end
    // enables the Delay with the child, the components and delayTime already in place.
    void Build(float delay) {
        root = engine->CreateSceneObject("Effect");
        root->SetActive(false);
        rootParticles = root->AddComponent<Engine::ParticleSystem>();
        rootAnimator = root->AddComponent<Engine::Animator>();
        rootAnimator->defaultState = "Burst";
        Engine::SceneObject* child = engine->CreateSceneObject("Spark", root);
        childParticles = child->AddComponent<Engine::ParticleSystem>();
        childAnimator = child->AddComponent<Engine::Animator>();
        // The child is started by an explicit Play and the root by its default state, so both ways
        // of starting an animation are covered.
        childAnimator->Play("Spin");
        root->AddComponent<Delay>()->delayTime = delay;
        root->SetActive(true);
    }
    // Held needs both particle systems stopped and both animators at speed 0. A state between the
    // two, with just some parts running, satisfies neither Held nor Released.
    bool Held() const {
        return !rootParticles->IsPlaying() && !childParticles->IsPlaying() &&
               rootParticles->GetParticleCount() == 0 && rootAnimator->GetSpeed() == 0.0f &&
               childAnimator->GetSpeed() == 0.0f;
    }
    bool Released() const {
        return rootParticles->IsPlaying() && childParticles->IsPlaying() &&
               rootAnimator->GetSpeed() == 1.0f && childAnimator->GetSpeed() == 1.0f;
    }

    Engine::SceneObject* root = nullptr;
    Engine::ParticleSystem* rootParticles = nullptr;
    Engine::ParticleSystem* childParticles = nullptr;
    Engine::Animator* rootAnimator = nullptr;
    Engine::Animator* childAnimator = nullptr;
};

TEST_F(DelayTest, HoldsEffectsForTheDelayEachTimeItIsEnabled) {
    Build(0.5f);
    EXPECT_TRUE(Held());
    Step();  // 0.25 s
    EXPECT_TRUE(Held());
    EXPECT_EQ(rootAnimator->GetStateTime(), 0.0);  // speed 0: the animation stands still
    Step();                                        // 0.5 s: the delay is over
    EXPECT_TRUE(Released());
    Step();
    EXPECT_GT(rootParticles->GetParticleCount(), 0);
    EXPECT_GT(childAnimator->GetStateTime(), 0.0);

    root->SetActive(false);
    root->SetActive(true);  // held again until 1.25 s
    EXPECT_TRUE(Held());
    Step();
    EXPECT_TRUE(Held());
    Step();
    EXPECT_TRUE(Released());
}

TEST_F(DelayTest, NothingCompletesWhileTheTimeScaleIsZero) {
    engine->SetTimeScale(0);
    Build(0.5f);
    // Twenty frames would be 5 s at normal scale, ten times the delay. At scale 0 none of it
    // counts, so two more frames of 0.25 s are still needed afterwards.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(Held());
    engine->SetTimeScale(1);
    Step();
    EXPECT_TRUE(Held());
    Step();
    EXPECT_TRUE(Released());
}

TEST_F(DelayTest, WithoutDelayAParticleSystemPlaysOnItsFirstFrame) {
    auto* ps = engine->CreateSceneObject("Plain")->AddComponent<Engine::ParticleSystem>();
    ps->emissionRate = 8;
    ps->startLifetime = 0.4f;
    EXPECT_FALSE(ps->IsPlaying());
    // 8 particles per second over 0.25 s make 2 per frame. Three frames make 6, and losing the
    // first 2 leaves the 4 expected below.
    Step(0.25);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 2);
    Step(0.25);
    Step(0.25);  // the first two have reached 0.5 s, past their lifetime
    EXPECT_EQ(ps->GetParticleCount(), 4);
    // Stop also removes the live particles, so the count drops to 0 at once.
    ps->Stop();
    EXPECT_EQ(ps->GetParticleCount(), 0);
}

}  // namespace
}  // namespace TesselFramework
