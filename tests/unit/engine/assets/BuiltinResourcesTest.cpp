/*
 * Loads assets by path from a scratch Resources folder and checks how names, types and the
 * optional index select what comes back. SetUp writes the files first, then each test opens the
 * folder, directly or through an engine whose data path points at its parent. Loaded objects are
 * shared through the asset store, so how long the tests hold their pointers decides what an unload
 * releases.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using Engine::AssetType;
using Engine::BuiltinResources;

class BuiltinResourcesTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The 4 by 2 image needs 4 * 2 * 4 = 32 channel values. Its width leaves room for the two
        // 2 by 2 sprites that the index cuts from it.
        Make("pkg/Resources/ui/atlas.png", {{"entries", {Png("a", 4, 2, std::vector<int>(32, 3))}}});
        Make("pkg/Resources/ui/icons/star.png", {{"entries", {Png("s", 1, 1, {1, 2, 3, 4})}}});
        Make("pkg/Resources/sfx/click.wav", {{"entries", {Wav("c", 1, 100, 16, std::vector<int>(50, 0))}}});
        scratch.Write("pkg/Resources/config/settings.json", R"({"volume": 3})");
        scratch.Write("pkg/Resources/broken.png", "not a png");
        // The clip is named by its key relative to the Resources folder, extension included, so
        // instantiating this template also tests loading one asset from another.
        scratch.Write(
            "pkg/Resources/hud.template",
            R"({"name": "Hud", "components": [{"class": "AudioSource", "clip": {"asset": "sfx/click.wav"}}]})");
        scratch.Write("pkg/Resources/scenes/start.scene", R"({"objects": [{"name": "Title"}]})");
        // Only the atlas has an index entry. The star image has none and so must still yield a
        // sprite of its own, named after its file.
        scratch.Write("pkg/Resources/index.json",
                      R"({"assets": [{"key": "ui/atlas.png", "sprites": [
                            {"name": "left", "rect": [0, 0, 2, 2]}, {"name": "right", "rect": [2, 0, 2, 2]}]}]})");
    }
    std::string Folder() const { return scratch / "pkg/Resources"; }
};

TEST_F(BuiltinResourcesTest, LoadsByPathWithOrWithoutExtension) {
    BuiltinResources resources(Folder());
    auto settings = resources.Load<Engine::TextAsset>("config/settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetText(), R"({"volume": 3})");
    EXPECT_EQ(resources.Load("config/settings.json"), settings) << "the same object while it is held";

    // A typed load of a file with several objects gives the first match, here the first sprite in
    // index order. LoadAll without a type puts the texture ahead of both sprites, hence 3 objects.
    auto first = resources.Load<Engine::Sprite>("ui/atlas");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "left");
    const auto atlas = resources.LoadAll("ui/atlas");
    ASSERT_EQ(atlas.size(), 3u);
    EXPECT_EQ(atlas[0]->GetType(), AssetType::Texture2D);
    EXPECT_EQ(atlas[2]->GetName(), "right");
    // A folder path also covers its subfolders: the star lies in ui/icons. The type filter leaves
    // out both textures.
    const auto folderSprites = resources.LoadAll("ui", AssetType::Sprite);
    ASSERT_EQ(folderSprites.size(), 3u) << "two of the atlas and the icon's own";
    EXPECT_EQ(folderSprites[2]->GetName(), "star");

    auto hud = resources.Load<Engine::TemplateObject>("hud");
    ASSERT_TRUE(hud);
    auto* source = hud->Instantiate(*engine)->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetClip(), resources.Load("sfx/click", AssetType::AudioClip));

    EXPECT_FALSE(resources.Load("config/missing"));
    // The file exists but holds no texture, so asking for the wrong type gives null, just as a
    // missing path does.
    EXPECT_FALSE(resources.Load("config/settings", AssetType::Texture2D));
    EXPECT_FALSE(resources.Load("broken"));
    EXPECT_TRUE(Warned("broken.png"));
}

TEST_F(BuiltinResourcesTest, UnusedAssetsAreReleasedAndLoadedAnew) {
    BuiltinResources resources(Folder());
    auto sprite = resources.Load<Engine::Sprite>("ui/icons/star");
    // The Ref does not keep the asset in use; only the shared pointer does. That lets the test see
    // the moment of release.
    Engine::Ref<Engine::Asset> ref = sprite.get();
    const auto firstId = sprite->GetInstanceID();
    Engine::AssetStore::Instance().UnloadUnusedAssets();
    EXPECT_TRUE(ref) << "held";
    sprite.reset();
    // The texture was never loaded by name, yet it stayed as long as the sprite did. The count is
    // exact because the fixture emptied the store beforehand and this test loads nothing else.
    EXPECT_EQ(Engine::AssetStore::Instance().UnloadUnusedAssets(), 2u) << "the sprite and its texture";
    EXPECT_FALSE(ref);
    auto again = resources.Load<Engine::Sprite>("ui/icons/star");
    ASSERT_TRUE(again);
    // Instance ids tell a new object from the old one even if both happened to get the same memory
    // address.
    EXPECT_NE(again->GetInstanceID(), firstId);
}

TEST_F(BuiltinResourcesTest, PackageScenesLoadFromTheBuiltinFolder) {
    // The data path is given when an engine is constructed, so the fixture's engine has to be
    // replaced. The raw clock pointer is taken before ownership moves into the new engine and is
    // valid only while that engine lives.
    engine.reset();
    auto clock = std::make_unique<Engine::ManualClock>();
    Engine::ManualClock* time = clock.get();
    Engine::EngineConfig config;
    config.dataPath = scratch / "pkg";
    engine = std::make_unique<Engine::Engine>(config, std::move(clock));

    EXPECT_EQ(BuiltinResources::Of(*engine).GetFolder(), Folder());
    auto operation = Engine::SceneLoader::Of(*engine).LoadSceneAsync("start");
    ASSERT_TRUE(operation);
    // The load gets at most three frames to finish. If it needs more, the loop ends and the check
    // of Succeeded below reports it.
    for (int i = 0; i < 3 && !operation->IsDone(); ++i) {
        time->Advance(0.1);
        engine->Frame();
    }
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(engine->GetActiveScene().GetName(), "start");
    EXPECT_TRUE(engine->Find("Title"));
}

}  // namespace
