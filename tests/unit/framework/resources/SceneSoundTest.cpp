/*
 * Runs the scene and sound managers on top of the resource manager, using a scene bundle and an
 * audio bundle generated by the tests. A scene's bundle is loaded through the resource manager
 * first; SceneManager then switches to it, puts CameraScale on the main camera and calls an
 * optional Lua function. SoundManager loads clips under the group Audio, caches them and consults
 * stored switches before playing. Loading and playback move forward as the engine is stepped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/StoredSettings.h"
#include "engine/render/Camera.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/CameraScale.h"
#include "unit/framework/resources/ResourceFixture.h"

TESSEL_LUA_DECLARE_BINDINGS(SceneBindings)

namespace {

using TesselFramework::ManagerName;
using TesselFramework::SceneManager;
using TesselFramework::SoundManager;

// A mono 16-bit WAV of `samples` silent samples at 8 kHz.
std::string Wav(uint32_t samples) {
    std::string out;
    // WAV numbers are little-endian, so the low byte goes first: 36 is written as 24 00 00 00 in
    // hex.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining header plus 2 bytes a
    // sample, so 800 samples give 1636.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // The comma operator evaluates left to right, which keeps the fields in file order: chunk
    // length 16, PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes a frame, 16
    // bits.
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    out += "data";
    u32(samples * 2);
    out.append(samples * 2, '\0');
    return out;
}

const char* kStageScene = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
    "components": [{"class": "Camera"}]}]})";

class SceneSoundTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // Lets the Lua callback read fields such as scene.name from the scene it is given.
        TesselLua::Bindings::SceneBindings(lua);
        // The managers live on this object, and a scene switch would otherwise destroy them with
        // the old scene.
        engine->DontDestroyOnLoad(gameManager);
        scenes = AddManager<SceneManager>(ManagerName::Scene);
        sound = AddManager<SoundManager>(ManagerName::Sound);
        // At 8 kHz the music lasts ten seconds, so it is still playing after the short steps
        // below; the effect lasts a tenth of a second.
        Open({{.name = "scene_stage",
               .keys = {"scenes/stage.scene"},
               .contents = {{"scenes/stage.scene", kStageScene}}},
              {.name = "audio",
               .keys = {"bgm/main.wav", "sfx/hit.wav"},
               .contents = {{"bgm/main.wav", Wav(80000)}, {"sfx/hit.wav", Wav(800)}}}});
        Step();  // the managers start
    }

    // Each sound effect plays on an AudioSource of its own; the one subtracted is the manager's
    // music source.
    int OneShots() { return static_cast<int>(engine->FindObjectsOfClass("AudioSource").size()) - 1; }

    SceneManager* scenes = nullptr;
    SoundManager* sound = nullptr;
};

// Two passes, with and without a Lua callback: an empty function must be accepted, and the switch
// itself must come out the same.
TEST_F(SceneSoundTest, SceneSwitchKeepsPersistentObjectsAndScalesTheMainCamera) {
    for (const bool withCallback : {true, false}) {
        ClearLines();
        engine->CreateSceneObject("scene only");
        manager->LoadSceneAsync("scene", "scenes/stage.scene", Callback());
        // The bundle loads asynchronously, and the scene cannot be found by its short name until
        // that has finished.
        ASSERT_TRUE(StepUntil([&] { return CallCount() >= 1; }));
        lua.DoString("switched = nil function onScene(scene) switched = scene.name end", "scene.lua");
        scenes->LoadSceneAsync("stage",
                               withCallback ? lua.GetFunction("onScene") : TesselLua::ScriptFunction());
        ASSERT_TRUE(StepUntil([&] { return scenes->GetActiveScene().GetName() == "stage"; }));
        Step();
        EXPECT_EQ(engine->Find("scene only"), nullptr);
        EXPECT_EQ(engine->Find("GameManager"), gameManager);
        EXPECT_EQ(gameManager->GetComponent<SoundManager>(), sound);
        Engine::SceneObject* camera = engine->FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetComponents<TesselFramework::CameraScale>().size(), 1u);
        lua.DoString("function switchedName() return tostring(switched) end", "scene.lua");
        EXPECT_EQ(lua.GetFunction("switchedName").CallResult<std::string>(), withCallback ? "stage" : "nil");
        // Empties the record of callbacks, so the second pass waits for its own load instead of
        // counting the first one's.
        lua.DoString("calls = {}", "reset.lua");
        manager->UnloadAssetBundleByGroup("scene", false, false, 0);
        // Leaves stage, or the second pass would find it active before its switch had happened.
        engine->LoadScene("between");
    }
}

// The scene bundle is never loaded here. Three frames give a late callback the chance to show
// itself.
TEST_F(SceneSoundTest, UnknownSceneIsLoggedAndNotCalledBack) {
    lua.DoString("called = false function onScene() called = true end function wasCalled() return called end",
                 "scene.lua");
    scenes->LoadSceneAsync("nowhere", lua.GetFunction("onScene"));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(HasLine(Engine::LogType::Error, "LoadSceneAsync error, sceneName:nowhere"));
    EXPECT_FALSE(lua.GetFunction("wasCalled").CallResult<bool>());
}

TEST_F(SceneSoundTest, StoredSwitchesDecideWhatPlays) {
    struct Case {
        std::optional<int> back, effect;
        bool music, effects;
    };
    // An absent setting counts as on, and so does 1; 0 and 2 both count as off.
    const Case cases[] = {{std::nullopt, std::nullopt, true, true},
                          {1, 1, true, true},
                          {0, 0, false, false},
                          {1, 2, true, false}};
    Engine::StoredSettings& settings = engine->GetStoredSettings();
    for (const Case& c : cases) {
        // Clears values left by the previous row, so that an unset case really tests an absent
        // key.
        settings.DeleteAll();
        if (c.back) settings.SetInt("KAVOR_BackSound", *c.back);
        if (c.effect) settings.SetInt("KAVOR_SoundEffect", *c.effect);
        EXPECT_EQ(sound->CanPlayBackSound(), c.music);
        EXPECT_EQ(sound->CanPlaySoundEffect(), c.effects);

        sound->PlayBacksound("bgm/main.wav", sound->CanPlayBackSound());
        EXPECT_EQ(sound->GetAudioSource()->IsPlaying(), c.music);
        EXPECT_EQ(sound->GetAudioSource()->GetClip() != nullptr, c.music);

        // Counted as a difference, since sources from earlier rows may still exist.
        const int before = OneShots();
        sound->Play(sound->LoadAudioClip("sfx/hit.wav"), {1, 2, 3});
        EXPECT_EQ(OneShots() - before, c.effects ? 1 : 0);
        sound->PlayBacksound("bgm/main.wav", false);
    }
}

// Two loads of one key leave the bundle count at 1, so the second came from the cache. A failed
// load is not remembered and is tried again on the next call.
TEST_F(SceneSoundTest, ClipCacheLoadsOnceAndRetriesFailures) {
    const auto clip = sound->LoadAudioClip("bgm/main.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(sound->LoadAudioClip("bgm/main.wav"), clip);
    EXPECT_EQ(sound->Get("bgm/main.wav"), clip);
    EXPECT_EQ(Count("audio"), 1);
    EXPECT_EQ(manager->GroupAssetBundles().at("Audio").at("audio"), 1);

    EXPECT_EQ(sound->LoadAudioClip("bgm/none.wav"), nullptr);
    EXPECT_EQ(sound->Get("bgm/none.wav"), nullptr);
    ClearLines();
    EXPECT_EQ(sound->LoadAudioClip("bgm/none.wav"), nullptr);
    EXPECT_FALSE(Lines().empty()) << "the second call went to the resource manager again";

    // Add does not replace a clip already cached under the key, so Get still returns the music.
    sound->Add("bgm/main.wav", sound->LoadAudioClip("sfx/hit.wav"));
    sound->Add("empty", nullptr);
    EXPECT_EQ(sound->Get("bgm/main.wav"), clip);
    EXPECT_EQ(sound->Get("empty"), nullptr);
}

TEST_F(SceneSoundTest, BackSoundKeepsTheSameTrackAndCleansUpWhenTurnedOff) {
    sound->PlayBacksound("bgm/main.wav", true);
    Engine::AudioSource* source = sound->GetAudioSource();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->loop);
    // Moves playback off zero; otherwise a restart of the track could not be told from it carrying
    // on.
    Step(0.5);
    const double playedFor = source->GetTime();
    ASSERT_GT(playedFor, 0.0);

    // The clip is named "main": any name containing it counts as the same track.
    sound->PlayBacksound("bgm/main", true);
    EXPECT_DOUBLE_EQ(source->GetTime(), playedFor);
    EXPECT_TRUE(source->IsPlaying());

    // Turning music off stops the source and also lets go of the clip, even when the name differs
    // from the one it was started with.
    sound->PlayBacksound("bgm/main", false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetClip(), nullptr);
}

}  // namespace
