/*
 * Checks helpers that prepare scene content: lightmap data saved on an object and put back on its
 * copies, audio clips joined or turned into bytes, and a component that scatters copies of
 * templates. The lightmap tests save or fill in the data, disturb the renderers or the engine's
 * settings, then load and compare. The audio tests need no engine and work on generated sample
 * ramps. The scatter tests set up the component, let one frame run and look through the scene for
 * what it left behind.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/AudioClipCombine.h"
#include "framework/scene/AudioClipExtension.h"
#include "framework/scene/Init.h"
#include "framework/scene/TemplateLightmapData.h"
#include "unit/engine/EngineFixture.h"

namespace {

using TesselFramework::TemplateLightmapData;

class TemplateLightmapDataTest : public EngineFixture {
protected:
    // A template: a static root renderer, a moving child and an inactive static grandchild.
    Engine::SceneObject* Template() {
        Engine::SceneObject* root = engine->CreateSceneObject("House");
        Engine::SceneObject* door = engine->CreateSceneObject("Door", root);
        Engine::SceneObject* roof = engine->CreateSceneObject("Roof", door);
        // Inactive on purpose: saving and loading have to reach renderers on inactive objects as
        // well.
        roof->SetActive(false);
        const std::pair<Engine::SceneObject*, bool> parts[] = {{root, true}, {door, false}, {roof, true}};
        int index = 0;
        for (const auto& [object, isStatic] : parts) {
            object->SetStatic(isStatic);
            auto* r = object->AddComponent<Engine::MeshRenderer>();
            r->lightmapIndex = index;
            // Each renderer gets values of its own, indexes 0, 1, 2 and offsets 0, 0.1, 0.2, so
            // data put back on the wrong renderer shows up.
            r->lightmapScaleOffset = glm::vec4(0.5f, 0.5f, 0.1f * static_cast<float>(index), 0);
            ++index;
        }
        return root;
    }
    // Returns root, door, roof, the order in which Template fills them; the tests index both this
    // list and rendererList by it.
    static std::vector<Engine::MeshRenderer*> Renderers(Engine::SceneObject* root) {
        return {root->GetComponent<Engine::MeshRenderer>(),
                root->FindChild("Door")->GetComponent<Engine::MeshRenderer>(),
                root->FindChild("Door/Roof")->GetComponent<Engine::MeshRenderer>()};
    }
    Engine::LightmapSettings& Settings() { return engine->GetSystem<Engine::LightmapSettings>(); }
    bool Logged(Engine::LogType type, const std::string& text) {
        // The log lines are shared with the fixture, so they are read only while its lock is held.
        std::lock_guard lock(linesLock);
        for (const Line& l : lines)
            if (l.type == type && l.text == text) return true;
        return false;
    }
};

TEST_F(TemplateLightmapDataTest, ACopyGetsTheSavedLightmapsBack) {
    auto day = std::make_shared<Engine::Texture2D>("day0", 4, 4);
    auto night = std::make_shared<Engine::Texture2D>("day1", 4, 4);
    Settings().lightmaps = {{day, nullptr}, {night, nullptr}};
    Engine::SceneObject* house = Template();
    auto* data = house->AddComponent<TemplateLightmapData>();
    // Has to come before the copy is made, as the copy brings the saved entries and textures along
    // with the component.
    data->SaveLightmap();
    ASSERT_EQ(data->rendererList.size(), 3u);
    EXPECT_EQ(data->lightmapTexs, (std::vector<std::shared_ptr<Engine::Texture2D>>{day, night}));

    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*house);
    const auto originals = Renderers(house);
    const auto copies = Renderers(copy);
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->GetSceneObject()->IsStatic(), originals[i]->GetSceneObject()->IsStatic())
            << "copies keep the static flag";
    // Overwrites what the copy inherited from the original renderers, so that the values checked
    // below can only come from the saved data.
    for (Engine::MeshRenderer* r : Renderers(copy)) {
        r->lightmapIndex = 9;
        r->lightmapScaleOffset = glm::vec4(0);
    }
    data->UnloadLightmap();
    EXPECT_TRUE(Settings().lightmaps.empty());
    // A mode other than the expected one, so that the last check proves that loading sets it.
    Settings().lightmapsMode = Engine::LightmapsMode::CombinedDirectional;

    // Loads through the copy's own component, which must find the copy's renderers and not those
    // of the house.
    copy->GetComponent<TemplateLightmapData>()->LoadLightmap();
    const auto loaded = Renderers(copy);
    EXPECT_EQ(loaded[0]->lightmapIndex, 0);
    EXPECT_EQ(loaded[0]->lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0, 0));
    // The moving door was baked without a lightmap.
    EXPECT_EQ(loaded[1]->lightmapIndex, -1);
    EXPECT_EQ(loaded[1]->lightmapScaleOffset, glm::vec4(1, 1, 0, 0));
    EXPECT_EQ(loaded[2]->lightmapIndex, 2);
    // The roof's offset is 0.1 x 2 = 0.2, restored although the object is inactive.
    EXPECT_EQ(loaded[2]->lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.2f, 0));
    ASSERT_EQ(Settings().lightmaps.size(), 2u);
    EXPECT_EQ(Settings().lightmaps[0].lightmapColor, day);
    EXPECT_EQ(Settings().lightmaps[1].lightmapColor, night);
    EXPECT_EQ(Settings().lightmapsMode, Engine::LightmapsMode::NonDirectional);
}

TEST_F(TemplateLightmapDataTest, MissingSavedDataIsReportedAndChangesOnlyWhatWasSaved) {
    auto kept = std::make_shared<Engine::Texture2D>("kept", 4, 4);
    Settings().lightmaps = {{kept, nullptr}};
    Engine::SceneObject* house = Template();
    auto* data = house->AddComponent<TemplateLightmapData>();

    data->LoadLightmap();
    // The message says that the light information of House is empty. With no saved entries,
    // loading stops there and the door keeps the index 1 that Template gave it.
    EXPECT_TRUE(Logged(Engine::LogType::Log, "House 的 光照信息为空"));
    EXPECT_EQ(Renderers(house)[1]->lightmapIndex, 1);

    // Entries but no maps: the renderers are set, the engine's maps stay.
    data->rendererList.resize(2);
    data->rendererList[1].lightmapIndex = 5;
    data->LoadLightmap();
    EXPECT_TRUE(Logged(Engine::LogType::Error, "lightmapTexs不存在！"));
    // The door is not static and still takes the saved 5: loading applies the entry as it stands,
    // so the -1 of the test above was already decided when saving.
    EXPECT_EQ(Renderers(house)[1]->lightmapIndex, 5);
    EXPECT_EQ(Renderers(house)[2]->lightmapIndex, 2);  // past the saved entries
    ASSERT_EQ(Settings().lightmaps.size(), 1u);
    EXPECT_EQ(Settings().lightmaps[0].lightmapColor, kept);
}

// Fills the clip with a slow ramp from `first`, in steps of a millionth, so that neighbouring
// values differ and a clip's first and last values can be told apart. The samples are counted per
// channel: 10 samples in stereo are 20 values.
std::shared_ptr<Engine::AudioClip> Clip(int64_t samples, int channels, int frequency, float first) {
    auto clip = Engine::AudioClip::Create("c", samples, channels, frequency);
    std::vector<float> data(static_cast<size_t>(samples * channels));
    for (size_t i = 0; i < data.size(); ++i) data[i] = first + static_cast<float>(i) * 1e-6f;
    clip->SetData(data);
    return clip;
}

TEST(AudioClipCombineTest, JoinsClipsEndToEndInTheFirstClipsFormat) {
    const auto one = Clip(44100, 1, 44100, 0.1f);
    const auto two = Clip(88200, 1, 44100, -0.5f);
    const auto joined = TesselFramework::AudioClipCombine::Combine({one, nullptr, two});
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetName(), "Combine");
    // 44100 + 88200 samples at 44100 a second make 3 seconds; the null between the clips adds
    // nothing.
    EXPECT_DOUBLE_EQ(joined->GetLength(), 3.0);
    EXPECT_EQ(joined->GetChannels(), 1);
    const auto& data = joined->GetData();
    EXPECT_EQ(data.front(), one->GetData().front());
    EXPECT_EQ(data[44099], one->GetData().back());
    EXPECT_EQ(data[44100], two->GetData().front());
    EXPECT_EQ(data.back(), two->GetData().back());

    struct Case {
        std::string what;
        std::vector<std::shared_ptr<Engine::AudioClip>> clips;
        bool none;
        int channels, frequency;
        int64_t samples;
    };
    // The format comes from the first clip that is present, and later values are appended without
    // mixing or resampling. Mono 10 plus stereo 5 x 2 gives 20 mono samples, still at 8000. Stereo
    // 4 x 2 plus mono 3 gives 11 values, which fill 5 stereo samples and leave one over.
    const Case cases[] = {
        {"no clips", {}, true, 0, 0, 0},
        {"only missing clips", {nullptr, nullptr}, true, 0, 0, 0},
        {"a missing first clip", {nullptr, Clip(10, 2, 22050, 0)}, false, 2, 22050, 10},
        {"stereo after mono: read as mono", {Clip(10, 1, 8000, 0), Clip(5, 2, 44100, 0)}, false, 1, 8000, 20},
        {"mono after stereo: the odd tail goes",
         {Clip(4, 2, 8000, 0), Clip(3, 1, 8000, 0)},
         false,
         2,
         8000,
         5},
    };
    for (const Case& c : cases) {
        const auto clip = TesselFramework::AudioClipCombine::Combine(c.clips);
        ASSERT_EQ(clip == nullptr, c.none) << c.what;
        if (c.none) continue;
        EXPECT_EQ(clip->GetChannels(), c.channels) << c.what;
        EXPECT_EQ(clip->GetFrequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->GetSamples(), c.samples) << c.what;
    }
}

TEST(AudioClipCombineTest, SampleBytesAreLittleEndianFloats) {
    auto clip = Engine::AudioClip::Create("c", 2, 1, 8000);
    clip->SetData({1.0f, -2.0f});
    // The length is given explicitly because the bytes contain zeros, at the first of which a
    // plain literal would end: 2 samples x 4 bytes = 8.
    EXPECT_EQ(TesselFramework::AudioClipExtension::GetData(clip),
              std::string("\x00\x00\x80\x3f\x00\x00\x00\xc0", 8));
    // Three and a half samples: the half is ignored, the third does not fit.
    TesselFramework::AudioClipExtension::SetData(
        clip, std::string("\x00\x00\x00\x3f\x00\x00\x80\xbf\x00\x00\x80\x3f\x01", 13));
    EXPECT_EQ(clip->GetData(), (std::vector<float>{0.5f, -1.0f}));
    EXPECT_THROW(TesselFramework::AudioClipExtension::GetData(nullptr), Engine::NullObjectError);
}

class InitTest : public EngineFixture {};

TEST_F(InitTest, ClearsLayerEightAndScattersTheTemplatesOverTheSquare) {
    Engine::SceneObject* tree = engine->CreateSceneObject("Tree");
    Engine::SceneObject* rock = engine->CreateSceneObject("Rock");
    // Tilts the template so that the check of the up direction below can fail: a copy that kept
    // this rotation would not stand upright.
    tree->GetTransform()->SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));
    Engine::SceneObject* old = engine->CreateSceneObject("Old");
    old->SetLayer(8);
    // Both a child and inactive, to show that the clearing of layer 8 is not limited to active
    // objects at the top of the scene.
    Engine::SceneObject* hidden = engine->CreateSceneObject("Hidden", rock);
    hidden->SetLayer(8);
    hidden->SetActive(false);
    // These references turn false once their objects are destroyed, which the raw pointers could
    // not tell.
    Engine::Ref<Engine::SceneObject> oldRef(old), hiddenRef(hidden);

    auto* init = engine->CreateSceneObject("Init")->AddComponent<TesselFramework::Init>();
    init->Templates = {tree, rock};
    // Enough placements for both templates to turn up, which the counts at the end rely on.
    init->TemplateNum = 60;
    Step();

    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(hiddenRef);
    int trees = 0, rocks = 0;
    // Searching for transforms finds the placed objects wherever they hang, and the "(Clone)"
    // names leave out the two templates themselves.
    for (Engine::Component* t : engine->FindObjectsOfClass("Transform")) {
        Engine::SceneObject* o = t->GetSceneObject();
        if (o->GetName() != "Tree(Clone)" && o->GetName() != "Rock(Clone)") continue;
        (o->GetName() == "Tree(Clone)" ? trees : rocks)++;
        const auto* transform = static_cast<const Engine::Transform*>(t);
        const glm::vec3 p = transform->GetPosition();
        EXPECT_GE(p.x, 50.0f);
        // The range is half open, from 50 up to but not including 950 on both ground axes.
        EXPECT_LT(p.x, 950.0f);
        EXPECT_GE(p.z, 50.0f);
        EXPECT_LT(p.z, 950.0f);
        EXPECT_EQ(p.y, 0.0f);
        // Only turned about up: up stays up.
        const glm::vec3 up = transform->GetLocalRotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1.0f, 1e-5);
    }
    EXPECT_EQ(trees + rocks, 60);
    EXPECT_GT(trees, 0);
    EXPECT_GT(rocks, 0);
}

TEST_F(InitTest, WithoutTemplatesNothingIsPlaced) {
    auto* init = engine->CreateSceneObject("Init")->AddComponent<TesselFramework::Init>();
    init->TemplateNum = 3;
    Step();
    // The one transform left is that of the Init object itself, so none of the three requested
    // copies was made.
    EXPECT_EQ(engine->FindObjectsOfClass("Transform").size(), 1u);
    std::lock_guard lock(linesLock);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().type, Engine::LogType::Warning);
}

}  // namespace
