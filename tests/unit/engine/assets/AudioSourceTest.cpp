/*
 * Checks playback by stepping the fixture's engine through frames of fixed length and then reading
 * each source's time and playing flag. The clip is built in memory, so no asset files are needed.
 * The tests follow a source through looping, a stopped game clock, the loss of its clip and the
 * removal of its temporary host object.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using Engine::AudioSource;

class AudioSourceTest : public EngineFixture {
protected:
    // One second of silence.
    std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClip::Create("main", 100, 1, 100);
};

TEST_F(AudioSourceTest, LoopingWrapsAndOneShotStopsAtTheEnd) {
    struct Case {
        bool loop;
        double dt;
        int frames;
        bool playing;
        double time;
    };
    const std::vector<Case> cases = {
        {false, 0.25, 3, true, 0.75},
        {false, 0.25, 4, false, 0.0},
        {true, 0.3, 4, true, 0.2},
    };
    // 4 frames of 0.25 s reach exactly 1.0 s, so the one-shot stops and its time returns to 0.
    // Looping for 4 frames of 0.3 s gives 1.2 s, which wraps to 0.2.
    for (const auto& c : cases) {
        auto* source = engine->CreateSceneObject("music")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->loop = c.loop;
        source->Play();
        for (int i = 0; i < c.frames; ++i) Step(c.dt);
        EXPECT_EQ(source->IsPlaying(), c.playing) << c.loop << " " << c.frames;
        EXPECT_NEAR(source->GetTime(), c.time, 1e-9) << c.loop << " " << c.frames;
        engine->DestroyImmediate(source->GetSceneObject());
    }
}

TEST_F(AudioSourceTest, PlaysInRealTimeAndStopsWhenItsClipIsDestroyed) {
    engine->SetTimeScale(0.0);
    auto* source = engine->CreateSceneObject("music")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    Step(0.5);
    EXPECT_DOUBLE_EQ(source->GetTime(), 0.5) << "a paused game still plays sound";
    // The fixture still holds a shared pointer to the clip, so this tests explicit destruction,
    // not the last reference going away. GetClip is null at once, while the playing flag is
    // checked only after another frame.
    clip->Destroy();
    EXPECT_EQ(source->GetClip(), nullptr);
    Step(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    AudioSource* source = AudioSource::PlayClipAtPoint(*engine, clip, {1, 2, 3}, 0.5f);
    // The Ref turns false once its object is destroyed, so it can be tested after the removal,
    // when the raw source pointer must no longer be used.
    Engine::Ref<Engine::SceneObject> host = source->GetSceneObject();
    EXPECT_EQ(host->GetName(), "One shot audio");
    EXPECT_EQ(host->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    for (int i = 0; i < 3; ++i) Step(0.3);
    EXPECT_TRUE(host) << "0.9 s of a 1 s clip";
    Step(0.3);
    EXPECT_FALSE(host);
    EXPECT_EQ(engine->Find("One shot audio"), nullptr);
    EXPECT_THROW(AudioSource::PlayClipAtPoint(*engine, nullptr, {}), Engine::NullObjectError);
}

}  // namespace
