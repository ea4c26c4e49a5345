/*
 * Binds timeline tracks to scene objects through `PlayableDirectorExt` and plays time and camera
 * clips frame by frame, checking the bindings, the time scale and the captured log. Tests add
 * their tracks to the shared `timeline` before they call `MakeDirector`, and the name map is built
 * on the first binding call that finds a timeline. From then on a binding made by name goes
 * through that map to the director, which holds the result under the track's pointer. Logged text
 * is part of what is checked, so a changed message or an extra line fails a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableTrack.h"
#include "framework/scene/SwitchCamera.h"
#include "framework/timeline/CameraPlayableAsset.h"
#include "framework/timeline/PlayableDirectorExt.h"
#include "framework/timeline/PlayableTimeAsset.h"
#include "unit/engine/EngineFixture.h"

namespace TesselFramework {
namespace {

// The timeline is created with the fixture while `director` and `ext` stay null until
// `MakeDirector` runs, so a test can add tracks first and must not touch either pointer before
// that call.
class TimelineBindingTest : public EngineFixture {
protected:
    // A director (not playing on its own) with `ext` beside it, playing `timeline` once started.
    void MakeDirector() {
        Engine::SceneObject* object = engine->CreateSceneObject("director");
        director = object->AddComponent<Engine::PlayableDirector>();
        director->playOnAwake = false;
        director->extrapolationMode = Engine::DirectorWrapMode::None;
        director->SetPlayableAsset(timeline);
        ext = object->AddComponent<PlayableDirectorExt>();
    }
    std::shared_ptr<Engine::PlayableTrack> Track(const std::string& name) {
        // Two calls with the same name give two separate tracks. The returned pointer is the key
        // under which the director is later asked for the binding.
        return timeline->CreateTrack<Engine::PlayableTrack>(name);
    }
    // Keeps the order in which lines arrived, so a test can compare a whole log at once and notice
    // missing, extra or swapped lines.
    std::vector<std::string> Texts(Engine::LogType type) {
        std::vector<std::string> out;
        for (const Line& line : lines)
            if (line.type == type) out.push_back(line.text);
        return out;
    }

    std::shared_ptr<Engine::TimelineAsset> timeline = std::make_shared<Engine::TimelineAsset>("show");
    Engine::PlayableDirector* director = nullptr;
    PlayableDirectorExt* ext = nullptr;
};

TEST_F(TimelineBindingTest, TheFirstOutputOfANameWinsAndNullOrUnknownBindNothing) {
    auto first = Track("hero");
    auto second = Track("hero");
    auto other = Track("other");
    MakeDirector();
    // The extension has not looked up its director yet; the first binding call below does that and
    // builds the map as well.
    EXPECT_EQ(ext->GetDirector(), nullptr);
    Engine::SceneObject* hero = engine->CreateSceneObject("Hero");

    ext->SetGenericBinding("hero", hero);
    EXPECT_EQ(ext->GetDirector(), director);
    EXPECT_EQ(director->GetGenericBinding(first.get()), hero);
    EXPECT_EQ(director->GetGenericBinding(second.get()), nullptr);
    // Three tracks give two entries, because both "hero" tracks share one name and the first keeps
    // the entry. The second track can therefore not be reached by name and stays unbound.
    EXPECT_EQ(ext->bindingDict->size(), 2u);

    // A null object is reported as an empty object even though the track "other" exists, while
    // "nobody" is reported as a missing track. All three calls leave the bindings as they were.
    ext->SetGenericBinding("other", nullptr);
    ext->SetGenericBinding("nobody", hero);
    ext->SetGenericBindingAuto("other", nullptr);
    EXPECT_EQ(director->GetGenericBinding(other.get()), nullptr);
    // One line for each track, the repeated name included, then a closing rule. The set appears
    // once although four binding calls were made, which shows that the map was built a single
    // time.
    EXPECT_EQ(Texts(Engine::LogType::Log), (std::vector<std::string>{"timeline   hero", "timeline   hero",
                                                                     "timeline   other", "______________"}));
    EXPECT_EQ(Texts(Engine::LogType::Error),
              (std::vector<std::string>{"timeline 绑定 空对象", "timeline没有对应轨道 nobody",
                                        "timeline 绑定 空对象"}));
}

TEST_F(TimelineBindingTest, NamingConventionsFindPlayersTheirBallsAndSameNamedObjects) {
    auto player2 = Track("player2");
    auto ball2 = Track("qiuyuan2");
    auto player3 = Track("player3");
    auto prop = Track("Lamp");
    auto bound = Track("Door");
    auto lights = timeline->CreateTrack<Engine::ActivationTrack>("Lights");
    MakeDirector();
    Engine::SceneObject* p2 = engine->CreateSceneObject("Player2");
    // The ball is a child of the player, and the number in the track's name picks the player:
    // "qiuyuan2" leads to the child "qiuyuan" of "Player2".
    Engine::SceneObject* ball = engine->CreateSceneObject("qiuyuan", p2);
    // The ball has its animator already, so the later check for exactly one catches a second being
    // added.
    auto* ballAnimator = ball->AddComponent<Engine::Animator>();
    Engine::SceneObject* lamp = engine->CreateSceneObject("Lamp");
    Engine::SceneObject* door = engine->CreateSceneObject("Door");
    Engine::SceneObject* elsewhere = engine->CreateSceneObject("Elsewhere");
    // Bound past the extension to an object with another name, so the pass by name has an existing
    // binding to respect.
    director->SetGenericBinding(bound.get(), elsewhere);

    // "player2" becomes "Player2", which gains an animator. "player3" has no "Player3" in the
    // scene, so its track stays unbound and one error names both the track and the object looked
    // for.
    ext->AutoSetCustomParam();
    EXPECT_EQ(director->GetGenericBinding(player2.get()), p2);
    EXPECT_EQ(director->GetGenericBinding(ball2.get()), ball);
    EXPECT_EQ(director->GetGenericBinding(player3.get()), nullptr);
    EXPECT_NE(p2->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_EQ(ball->GetComponents<Engine::Animator>(), std::vector<Engine::Animator*>{ballAnimator});
    EXPECT_EQ(Texts(Engine::LogType::Error), std::vector<std::string>{"没有找到player3   Player3"});

    // Covers the tracks whose name equals an object's name: "Lamp" is bound and gains an animator.
    // The object "Door" gains none, because its track was skipped as a whole.
    ext->AutoSetTimelineParam();
    EXPECT_EQ(director->GetGenericBinding(prop.get()), lamp);
    EXPECT_NE(lamp->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_EQ(director->GetGenericBinding(bound.get()), elsewhere);  // already bound: left alone
    EXPECT_EQ(door->GetComponent<Engine::Animator>(), nullptr);

    // The explicit form adds an animator only for tracks that name no kind of target.
    Engine::SceneObject* lightsObject = engine->CreateSceneObject("LightsObject");
    ext->SetGenericBindingAuto("Lights", lightsObject);
    ext->SetGenericBindingAuto("player3", door);
    EXPECT_EQ(director->GetGenericBinding(lights.get()), lightsObject);
    EXPECT_EQ(lightsObject->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_EQ(director->GetGenericBinding(player3.get()), door);
    EXPECT_NE(door->GetComponent<Engine::Animator>(), nullptr);
    const auto logs = Texts(Engine::LogType::Log);
    // Only the last three lines are compared, since building the map and the earlier bindings
    // logged before them. They belong to the last call: a start line, the track and the object.
    EXPECT_EQ(std::vector<std::string>(logs.end() - 3, logs.end()),
              (std::vector<std::string>{"_______开始绑定_______", "player3", "Door"}));
}

TEST_F(TimelineBindingTest, WithoutATimelineTheMapFailsAndIsBuiltOnceOneIsThere) {
    MakeDirector();
    director->SetPlayableAsset(nullptr);
    // The failed attempt must not leave an empty map behind, or the binding below would report
    // "hero" as an unknown track.
    EXPECT_THROW(ext->AutoSetTimelineParam(), Engine::NullObjectError);
    // Added after the failure and still found, so the map is read from the timeline at the next
    // call and not at the failed one.
    auto hero = Track("hero");
    director->SetPlayableAsset(timeline);
    Engine::SceneObject* object = engine->CreateSceneObject("Hero");
    ext->SetGenericBinding("hero", object);
    EXPECT_EQ(director->GetGenericBinding(hero.get()), object);
    // Built once: a track added later is not known.
    Track("late");
    ext->SetGenericBinding("late", object);
    EXPECT_EQ(Texts(Engine::LogType::Error).back(), "timeline没有对应轨道 late");
}

TEST_F(TimelineBindingTest, ATimeClipScalesGameTimeWhileItPlaysAndRestoresOne) {
    auto asset = std::make_shared<PlayableTimeAsset>();
    // A constant curve makes the expected scale the same at every moment of the clip.
    asset->mCure = Engine::AnimationCurve::Constant(0, 1, 0.5f);
    Track("slow")->CreateClip(asset, 0.5, 1.0);
    // This clip stretches the timeline to 2.5, so the slow clip ends while the graph is still
    // running and the return to 1 comes from the clip's own end.
    Track("tail")->CreateClip(std::make_shared<CameraPlayableAsset>(), 2.0, 0.5);
    MakeDirector();
    // A value other than 1 is needed here to see that starting the graph resets the scale.
    engine->SetTimeScale(3.0);
    director->Play();
    EXPECT_DOUBLE_EQ(engine->GetTime().timeScale, 1.0);  // the graph start
    std::vector<double> scales;
    for (int i = 0; i < 30; ++i) {
        Step(0.1);
        scales.push_back(engine->GetTime().timeScale);
    }
    // Game time 0.5..1.5 runs at half speed: 5 frames at full speed, 20 slowed, then 1 again.
    EXPECT_DOUBLE_EQ(scales[3], 1.0);
    // The sampled indexes keep clear of the frames where the clip starts and ends, because sums of
    // 0.1 may round to either side there.
    EXPECT_DOUBLE_EQ(scales[5], 0.5);
    EXPECT_DOUBLE_EQ(scales[23], 0.5);
    EXPECT_DOUBLE_EQ(scales[27], 1.0);
    // The clip lasts 1.0 of game time and a slowed frame advances it by 0.1 * 0.5 = 0.05, which
    // gives 20 frames. Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(std::count(scales.begin(), scales.end(), 0.5), 20);
}

TEST_F(TimelineBindingTest, ACameraClipFadesTheMainCameraWhenItStarts) {
    Engine::SceneObject* cameraObject = engine->CreateSceneObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* fade = cameraObject->AddComponent<SwitchCamera>();
    Track("cut")->CreateClip(std::make_shared<CameraPlayableAsset>(), 0.2, 0.2);
    MakeDirector();
    director->Play();
    // Starting the director is not enough: the clip begins at 0.2, which the two steps below
    // reach.
    EXPECT_FALSE(fade->shoot);
    Step(0.1);
    Step(0.1);
    EXPECT_TRUE(fade->shoot);
    // Three more steps bring the time to 0.5, past the clip's end at 0.4, so the pause message is
    // logged too.
    for (int i = 0; i < 3; ++i) Step(0.1);
    EXPECT_EQ(Texts(Engine::LogType::Log),
              (std::vector<std::string>{"进入OnGraphStart", "进入OnBehaviourPlay", "切换相机",
                                        "进入OnBehaviourPause"}));
}

}  // namespace
}  // namespace TesselFramework
