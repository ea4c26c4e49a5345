/*
 * Checks that TextureManager reads an atlas once, serves its sprites from a buffer and forgets
 * them on deletion. LoadAtlasSprite reads the atlas when it is not buffered, whereas
 * FindSpriteFormBuffer looks in the buffer and nowhere else. The set-up writes a small package to
 * disk before creating the engine that reads it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "framework/resources/TextureManager.h"
#include "unit/engine/assets/AssetFixture.h"

namespace TesselFramework {
namespace {

// An atlas in the package's built-in resources, read through the engine
// whose data path is the package.
class TextureManagerTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The atlas is 4 by 2 pixels, and the index below cuts it into two 2 by 2 sprites, left
        // and right.
        Make("pkg/Resources/ui/atlas.png", {{"entries", {Png("a", 4, 2, std::vector<int>(32, 3))}}});
        scratch.Write("pkg/Resources/index.json",
                      R"({"assets": [{"key": "ui/atlas.png", "sprites": [
                            {"name": "left", "rect": [0, 0, 2, 2]}, {"name": "right", "rect": [2, 0, 2, 2]}]}]})");
        // The fixture's engine has no package; this one reads scratch/pkg.
        engine.reset();
        // The old engine is reset beforehand because plain assignment would construct the new one
        // while the old was still alive.
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{scratch / "pkg", ""},
                                                  std::make_unique<Engine::ManualClock>());
        textures = engine->CreateSceneObject("Textures")->AddComponent<TextureManager>();
    }
    TextureManager* textures = nullptr;
};

TEST_F(TextureManagerTest, SpritesComeFromOneCachedReadOfTheAtlas) {
    EXPECT_EQ(textures->FindSpriteFormBuffer("ui/atlas", "left"), nullptr);  // not read yet
    const auto left = textures->LoadAtlasSprite("ui/atlas", "left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetName(), "left");
    // Loading left buffered the whole atlas, so right is found without a load of its own.
    EXPECT_EQ(textures->FindSpriteFormBuffer("ui/atlas", "right")->GetName(), "right");
    EXPECT_EQ(textures->LoadAtlasSprite("ui/atlas", "left"), left) << "the cached atlas, not a second read";
    EXPECT_EQ(TextureManager::MainObject(), textures->GetSceneObject());

    // The atlas is there but has no such sprite: the result is null and the warning names the
    // sprite.
    EXPECT_EQ(textures->LoadAtlasSprite("ui/atlas", "middle"), nullptr);
    EXPECT_TRUE(Warned("图片名:middle;在图集中找不到"));
    textures->DeleteAtlas("ui/atlas");
    EXPECT_EQ(textures->FindSpriteFormBuffer("ui/atlas", "left"), nullptr);
}

}  // namespace
}  // namespace TesselFramework
