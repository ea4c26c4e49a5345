/*
 * Builds small games with BuildGame and inspects what lands in the output folder. A test writes
 * asset files and a game.json below src in the scratch folder, then builds into out. A good build
 * is checked from two sides: the manifest is compared with the files on disk, and the bundles are
 * opened with the engine's own loader. Bad descriptions and files are checked by the text of the
 * exception and by whether the output folder was created. File lookup goes through FileUtils,
 * whose state outlives a single test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "app/GameBuilder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Errors.h"
#include "framework/io/FileUtils.h"
#include "unit/engine/assets/AssetFixture.h"

namespace TesselApp {
namespace {

namespace fs = std::filesystem;
using Engine::AssetBundle;

// A game source folder under the scratch folder, with asset files made by
// Python's own PNG/WAV writers, built with `tessel build`'s BuildGame.
class BundleBuilderTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        TesselFramework::FileUtils::Reset();
        // The one script of every game built here; the summary line counts it as "1 scripts".
        scratch.Write("src/Lua/Main.lua", "print('hi')\n");
    }
    void TearDown() override {
        // Drops the search path into this test's scratch folder before the base fixture is torn
        // down, so the next test does not look there.
        TesselFramework::FileUtils::Reset();
        AssetFixture::TearDown();
    }

    // Writes the whole description anew, so a test can call it again between builds to change the
    // bundles and keep the asset files.
    void Describe(const json& bundles) {
        scratch.Write("src/game.json", json{{"name", "g"}, {"bundles", bundles}}.dump());
    }
    void Source(const std::string& rel, const std::string& text) { scratch.Write("src/" + rel, text); }
    void SourcePng(const std::string& rel, int w, int h, const std::vector<int>& rgba) {
        Make("src/" + rel, {{"entries", {Png("p", w, h, rgba)}}});
    }
    void SourceWav(const std::string& rel) {
        Make("src/" + rel, {{"entries", {Wav("w", 1, 8000, 16, {0, 1000, -1000, 0})}}});
    }

    // Returns the progress lines in the order they were reported. When the build throws, the
    // exception passes through and the lines are lost.
    std::vector<std::string> Build() {
        std::vector<std::string> progress;
        BuildGame({scratch / "src", scratch / "out", false},
                  [&](const std::string& line) { progress.push_back(line); });
        return progress;
    }
    // The message of the build's error, or "no error".
    std::string BuildError() {
        // Only Engine::Exception becomes text; an exception of another kind escapes and fails the
        // test.
        try {
            Build();
        } catch (const Engine::Exception& e) {
            return e.what();
        }
        // A build that succeeds against expectation returns this, which contains none of the
        // expected problems, so the case fails with a readable message.
        return "no error";
    }
    // Works out the path in the output folder from the logical name alone, so it can be compared
    // with what GetFilePath finds.
    std::string Hashed(const std::string& logical) {
        return scratch / ("out/" + TesselFramework::FileUtils::Md5Path(logical, ".ast"));
    }
};

// common: a texture and a sound; ui (on common): an atlas cut into sprites
// and a material using common's texture; scenes (on ui): a scene file.
TEST_F(BundleBuilderTest, PacksBundlesUnderHashedNamesWithAManifestTheLoaderAgreesWith) {
    SourcePng("Assets/Res/common/white.png", 1, 1, {255, 255, 255, 255});
    SourceWav("Assets/Res/common/click.wav");
    Source("Assets/Res/common/.DS_Store", "junk");  // hidden: wildcards skip it
    // The two pixels differ in every channel, so a sprite cut from the wrong half shows up in the
    // pixel check at the end.
    SourcePng("Assets/Res/ui/atlas.png", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    Source(
        "Assets/Res/ui/button.mat",
        R"({"shader": "UI/Default", "properties": {"_MainTex": {"asset": "Assets/Res/common/white.png"}}})");
    Source("Assets/Res/scenes/deep/level.scene", R"({"objects": [{"name": "Root"}]})");
    // In ui, button.mat fits both wildcards but is packed once, at its first match, which puts it
    // ahead of atlas.png in the manifest. The third entry names the atlas again only to give it
    // sprites, so the bundle still counts 2 assets. The `**` in scenes reaches level.scene through
    // the folder "deep".
    Describe(json::array({
        {{"name", "common"}, {"assets", {"Assets/Res/common/*"}}},
        {{"name", "ui"},
         {"assets",
          {"Assets/Res/ui/*.mat",
           "Assets/Res/ui/*",
           {{"path", "Assets/Res/ui/atlas.png"},
            {"sprites",
             {{{"name", "left"}, {"rect", {0, 0, 1, 1}}}, {{"name", "right"}, {"rect", {1, 0, 1, 1}}}}}}}},
         {"dependencies", {"common"}}},
        {{"name", "scenes"}, {"assets", {"Assets/Res/scenes/**/*.scene"}}, {"dependencies", {"ui"}}},
    }));

    const auto progress = Build();
    // Six numbered steps and a closing summary. Three of the steps are the bundles, so adding a
    // bundle to the description shifts the indexes below.
    ASSERT_EQ(progress.size(), 7u);
    EXPECT_EQ(progress[0], "[1/6] game.json");
    // rfind from position 0 tests for a prefix, which leaves the rest of the line open. The count
    // of 2 also shows that .DS_Store was left out.
    EXPECT_EQ(progress[2].rfind("[3/6] bundle common: 2 assets, ", 0), 0u) << progress[2];
    EXPECT_EQ(progress[3].rfind("[4/6] bundle ui: 2 assets, ", 0), 0u) << progress[3];
    EXPECT_EQ(progress[5], "[6/6] StreamingAssets.xml: 3 bundles");
    EXPECT_NE(progress[6].find("1 scripts, 3 bundles"), std::string::npos) << progress[6];

    // The package is found the way the resource manager looks: by logical names.
    TesselFramework::FileUtils::AddSearchPath(scratch / "out", false);
    const auto text = TesselFramework::FileUtils::ReadAllText("StreamingAssets.xml", false, false);
    ASSERT_TRUE(text);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->c_str()));
    struct Expected {
        std::string name;
        std::vector<std::string> deps;
        std::vector<std::pair<std::string, std::string>> files;  // fileName, assetName
    };
    const std::vector<Expected> expected = {
        {"common",
         {},
         {{"click.wav", "Assets/Res/common/click.wav"}, {"white.png", "Assets/Res/common/white.png"}}},
        {"ui",
         {"common"},
         {{"button.mat", "Assets/Res/ui/button.mat"}, {"atlas.png", "Assets/Res/ui/atlas.png"}}},
        {"scenes", {"ui"}, {{"level.scene", "Assets/Res/scenes/deep/level.scene"}}},
    };
    // Filled by bundle name inside the loop, because the retained sizes can only be checked once
    // the sizes of all bundles are known.
    std::map<std::string, long long> sizes, retained;
    size_t i = 0;
    for (auto node : doc.child("bundles").children()) {
        // Stops the test on a surplus manifest entry before `expected` is indexed past its end;
        // the check of i after the loop catches missing entries.
        ASSERT_LT(i, expected.size());
        const Expected& e = expected[i++];
        EXPECT_EQ(node.child_value("bundleName"), e.name);
        const auto path = TesselFramework::FileUtils::GetFilePath(e.name, false);
        ASSERT_TRUE(path) << e.name;
        EXPECT_EQ(*path, Hashed(e.name));
        sizes[e.name] = node.child("fileSize").text().as_llong();
        EXPECT_EQ(sizes[e.name], static_cast<long long>(fs::file_size(*path))) << e.name;
        retained[e.name] = node.child("retainedSize").text().as_llong();
        std::vector<std::string> deps;
        for (auto dep : node.child("deps").children()) deps.push_back(dep.text().get());
        EXPECT_EQ(deps, e.deps) << e.name;
        // A bundle without dependencies must have no deps element at all; an empty one would pass
        // the comparison above but fail here.
        EXPECT_EQ(static_cast<bool>(node.child("deps")), !e.deps.empty()) << e.name;
        std::vector<std::pair<std::string, std::string>> files;
        for (auto file : node.child("files").children())
            files.emplace_back(file.child_value("fileName"), file.child_value("assetName"));
        EXPECT_EQ(files, e.files) << e.name;
    }
    EXPECT_EQ(i, expected.size());
    // What loading a bundle pulls in: every bundle below it, once.
    EXPECT_EQ(retained["common"], 0);
    EXPECT_EQ(retained["ui"], sizes["common"]);
    // scenes names only ui as a dependency and gets common through it. A bundle's own size is not
    // part of its sum, which is why common has 0.
    EXPECT_EQ(retained["scenes"], sizes["common"] + sizes["ui"]);

    // The bundles open with the engine's loader and resolve into each other by name.
    auto common = AssetBundle::LoadFromFile(Hashed("common"));
    auto ui = AssetBundle::LoadFromFile(Hashed("ui"));
    auto scenes = AssetBundle::LoadFromFile(Hashed("scenes"));
    ASSERT_TRUE(common && ui && scenes);
    EXPECT_EQ(ui->GetDependencies(), std::vector<std::string>{"common"});
    auto white = common->LoadAsset<Engine::Texture2D>("Assets/Res/common/white.png");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->GetPixel(0, 0), glm::u8vec4(255, 255, 255, 255));
    auto click = common->LoadAsset<Engine::AudioClip>("Assets/Res/common/click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->GetSamples(), 4);
    auto button = ui->LoadAsset<Engine::Material>("Assets/Res/ui/button.mat");
    ASSERT_TRUE(button);
    // The texture is packed in common and the material in ui, so this shows the reference being
    // followed across bundles.
    EXPECT_EQ(button->GetTexture("_MainTex"), white);
    auto sprites = ui->LoadAllAssets(Engine::AssetType::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    // Sprites come in the order of the description, so index 1 is "right".
    auto right = Engine::AssetAs<Engine::Sprite>(sprites[1]);
    EXPECT_EQ(right->GetName(), "right");
    // The rect of "right" starts at x = 1, so this reads pixel (1, 0) of the atlas, the second of
    // the two written above.
    EXPECT_EQ(right->GetTexture()->GetPixel(static_cast<int>(right->GetRect().x), 0),
              glm::u8vec4(5, 6, 7, 8));
    EXPECT_EQ(scenes->GetAllScenePaths(), std::vector<std::string>{"Assets/Res/scenes/deep/level.scene"});
}

TEST_F(BundleBuilderTest, AGameWithoutBundlesGetsNoManifestAndAnEmptyListGetsAnEmptyOne) {
    scratch.Write("src/game.json", R"({"name": "g"})");
    // Without a "bundles" member there is no manifest step; with the empty list below, the
    // manifest is step 3 of 3.
    EXPECT_EQ(Build().size(), 3u);
    EXPECT_FALSE(fs::exists(Hashed("StreamingAssets.xml")));

    // The second build goes into the same output folder, over the package the first one left
    // there.
    Describe(json::array());
    const auto progress = Build();
    EXPECT_EQ(progress[2], "[3/3] StreamingAssets.xml: 0 bundles");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Hashed("StreamingAssets.xml").c_str()));
    // The root element must be there even when it has no children.
    EXPECT_TRUE(doc.child("bundles"));
    EXPECT_FALSE(doc.child("bundles").first_child());
}

TEST_F(BundleBuilderTest, BadInputIsRefusedWithTheFileAndTheProblem) {
    // Only bg.png is a sound picture: broken.png has the right extension but the wrong content,
    // and level.scene has a number where a list of objects belongs. Each case refers to those it
    // needs.
    SourcePng("Assets/Res/ui/bg.png", 1, 1, {0, 0, 0, 255});
    Source("Assets/Res/ui/broken.png", "not a png");
    Source("Assets/Res/ui/level.scene", R"({"objects": 3})");
    Source("Assets/Res/ui/data.json", "{}");
    // Braces round a single string make a JSON array, so this is a complete "assets" list with one
    // entry.
    const json bg = {"Assets/Res/ui/bg.png"};
    auto bundle = [](const std::string& name, json assets, json deps = json::array()) {
        return json{{"name", name}, {"assets", std::move(assets)}, {"dependencies", std::move(deps)}};
    };
    // A case expects both texts somewhere in the message. `writesNothing` is true for errors that
    // must be found before the output folder is made, and false where a file's content turns out
    // bad only after that.
    struct Case {
        const char* what;
        json bundles;
        std::string file;     // the file the message names
        std::string problem;  // and what is wrong
        bool writesNothing = true;
    };
    // Mistakes in the description are reported against this file, while a missing or malformed
    // asset is reported under its own path.
    const std::string desc = scratch / "src/game.json";
    // An asset key is the path below Assets/Res/, so the wildcard in "a" and the literal path in
    // "b" collide on ui/bg.png; the same wildcard also takes in broken.png, whose content does not
    // matter yet. In the cycle case "a" leads into the loop without being part of it, and the
    // message names just b -> c -> b. For sprites given twice, it is again a wildcard and a
    // literal path that meet on bg.png.
    const std::vector<Case> cases = {
        {"missing file",
         {bundle("ui", {"Assets/Res/ui/gone.png"})},
         scratch / "src/Assets/Res/ui/gone.png",
         "bundle \"ui\": no such file"},
        {"pattern matching nothing",
         {bundle("ui", {"Assets/Res/ui/*.wav"})},
         desc,
         "bundle \"ui\": \"Assets/Res/ui/*.wav\" matches no file"},
        {"same key twice",
         {bundle("a", {"Assets/Res/ui/*.png"}), bundle("b", bg)},
         desc,
         "bundle \"b\": the asset key ui/bg.png (Assets/Res/ui/bg.png) is also in bundle \"a\""},
        {"unknown dependency",
         {bundle("a", bg, {"comon"})},
         desc,
         "bundle \"a\": depends on \"comon\", which is not a bundle of this game"},
        {"dependency cycle",
         {bundle("a", bg, {"b"}), bundle("b", {"Assets/Res/ui/data.json"}, {"c"}),
          bundle("c", {"Assets/Res/ui/level.scene"}, {"b"})},
         desc,
         "bundles depend on each other in a cycle: b -> c -> b"},
        {"bundle on itself", {bundle("a", bg, {"a"})}, desc, "cycle: a -> a"},
        {"dependency twice",
         {bundle("a", bg, {"b", "b"}), bundle("b", {"Assets/Res/ui/data.json"})},
         desc,
         "the dependency \"b\" is listed twice"},
        {"path shorter than the root",
         {bundle("a", {"Assets/*"})},
         desc,
         "\"Assets/*\" is shorter than the resources root Assets/Res/"},
        {"path outside the root",
         {bundle("a", {"Lua/Main.lua"})},
         desc,
         "\"Lua/Main.lua\" is not under the resources root Assets/Res/"},
        {"path leaving the root", {bundle("a", {"Assets/Res/../Lua/Main.lua"})}, desc, "\"..\" folder level"},
        {"bundle named twice",
         {bundle("a", bg), bundle("a", {"Assets/Res/ui/data.json"})},
         desc,
         "two bundles are named \"a\""},
        {"name of a package file", {bundle("StreamingAssets.xml", bg)}, desc, "the name is taken"},
        {"alive time in the package",
         {json{{"name", "a"}, {"assets", bg}, {"aliveSeconds", 5}}},
         desc,
         "unknown member \"aliveSeconds\" (alive times are set by the scripts"},
        {"no assets", {json{{"name", "a"}, {"assets", json::array()}}}, desc, "\"assets\" must be a list"},
        {"sprites on a non-PNG",
         {bundle("a", {{{"path", "Assets/Res/ui/data.json"}, {"sprites", json::array()}}})},
         desc,
         "sprites are cut from PNG files only"},
        {"sprites given twice",
         {bundle("a", {{{"path", "Assets/Res/ui/*.png"}, {"sprites", json::array()}},
                       {{"path", "Assets/Res/ui/bg.png"}, {"sprites", json::array()}}})},
         desc,
         "Assets/Res/ui/bg.png is given index members (\"sprites\") by two entries"},
        {"file not of its type",
         {bundle("a", {"Assets/Res/ui/broken.png"})},
         scratch / "src/Assets/Res/ui/broken.png",
         "(bundle \"a\") is not a valid Texture2D file",
         false},
        {"scene not of its form",
         {bundle("a", {"Assets/Res/ui/level.scene"})},
         scratch / "src/Assets/Res/ui/level.scene",
         "is not a valid SceneAsset file: a scene file needs",
         false},
    };
    for (const Case& c : cases) {
        // The check for the output folder at the end would otherwise see what an earlier case had
        // left.
        fs::remove_all(scratch / "out");
        Describe(c.bundles);
        const std::string message = BuildError();
        // File and problem are looked for separately, so the wording between them is not fixed.
        EXPECT_NE(message.find(c.file), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.what << ": " << message;
        // Where `writesNothing` is false the folder must exist although the build failed.
        EXPECT_EQ(fs::exists(scratch / "out"), !c.writesNothing) << c.what;
    }
}

}  // namespace
}  // namespace TesselApp
