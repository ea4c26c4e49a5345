/*
 * Checks how the resource manager loads bundles and assets: dependency order, use counts per
 * bundle and per group, unusable files, typed loads, sprites and size sums. The tests publish
 * small bundles, load by asset key, then compare the manager's counts, the engine's list of loaded
 * bundles and the logged lines. Dependency tests run once per load path and broken-file tests once
 * per kind of damage. Both the manifest and the bundle files must be in place before the first
 * load, and tests that need the two to disagree rewrite one of them after publishing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Errors.h"
#include "unit/framework/resources/ResourceFixture.h"

namespace {

using Engine::LogType;

enum class Path { Sync, Async };

// The dependency rules hold on both paths.
class ResourceDependencyTest : public ResourceFixture, public ::testing::WithParamInterface<Path> {
protected:
    // Loads a text asset on the path under test; true when it arrived.
    bool Load(const std::string& group, const std::string& key) {
        if (GetParam() == Path::Sync) return manager->LoadAsset<Engine::TextAsset>(group, key) != nullptr;
        // Callbacks accumulate over a test, so arrival is seen as the count rising above its
        // earlier value, and the newest entry is the one checked.
        const int before = CallCount();
        manager->AddLoadABRequest(Engine::AssetType::TextAsset, group, key, Callback());
        if (!StepUntil([&] { return CallCount() > before; })) return false;
        // Two arguments, the requested key and a non-nil asset; a callback that came with nil
        // would end in "false" and fail the load.
        return CallInfo(CallCount()) == "2|" + key + "|true";
    }
};

TEST_P(ResourceDependencyTest, LoadsDependenciesDepthFirstAndCountsEachBundleOncePerUse) {
    Open({{.name = "a", .deps = {"b"}, .keys = {"a/x.txt"}},
          {.name = "b", .deps = {"c"}, .keys = {"b/x.txt"}},
          {.name = "c", .keys = {"c/x.txt"}}});
    ASSERT_TRUE(Load("g", "a/x.txt"));
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(Count("b"), 1);
    EXPECT_EQ(Count("c"), 1);

    ASSERT_TRUE(Load("g", "a/x.txt"));
    ASSERT_TRUE(Load("h", "b/x.txt"));
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Count("a"), 2);
    // The two loads of a each use b once, and the direct load of b adds the third use; c gets
    // three the same way.
    EXPECT_EQ(Count("b"), 3);
    EXPECT_EQ(Count("c"), 3);
    // Groups count only the asset's own bundle.
    const auto& groups = manager->GroupAssetBundles();
    EXPECT_EQ(groups.at("g"), (std::map<std::string, int32_t>{{"a", 2}}));
    EXPECT_EQ(groups.at("h"), (std::map<std::string, int32_t>{{"b", 1}}));
}

TEST_P(ResourceDependencyTest, SharedDependencyIsReportedOnItsSecondVisitAndLoadedOnce) {
    Open({{.name = "a", .deps = {"b", "c"}, .keys = {"a/x.txt"}},
          {.name = "b", .deps = {"d"}, .keys = {"b/x.txt"}},
          {.name = "c", .deps = {"d"}, .keys = {"c/x.txt"}},
          {.name = "d", .keys = {"d/x.txt"}}});
    ASSERT_TRUE(Load("g", "a/x.txt"));
    // The walk goes a, b, d, then c, and meets d again from c. That repeat is warned about once,
    // though there is no real cycle, and it adds no second use, so d stays at 1.
    EXPECT_EQ(LineCount(LogType::Warning, "assetbundle loop depend abName:c, d"), 1);
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"d", "b", "c", "a"}));
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(Count(name), 1) << name;
}

TEST_P(ResourceDependencyTest, CycleIsReportedAndBothBundlesLoad) {
    Open({{.name = "a", .deps = {"b"}, .keys = {"a/x.txt"}},
          {.name = "b", .deps = {"a"}, .keys = {"b/x.txt"}}});
    ASSERT_TRUE(Load("g", "a/x.txt"));
    // From a the walk reaches b, whose dependency a was already visited. The warning names b as
    // the one asking, and the walk stops there, so b loads before a.
    EXPECT_EQ(LineCount(LogType::Warning, "assetbundle loop depend abName:b, a"), 1);
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(Count("b"), 1);
}

TEST_P(ResourceDependencyTest, DependencyMissingFromTheManifestIsSkippedWithAWarning) {
    // The name ghost appears only in a's dependency list, ahead of b, so b loading shows that the
    // walk goes on after the missing entry.
    Open({{.name = "a", .deps = {"ghost", "b"}, .keys = {"a/x.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    ASSERT_TRUE(Load("g", "a/x.txt"));
    EXPECT_TRUE(HasLine(LogType::Warning, "该资源不在StreamingAssets.xml中, abName:ghost"));
    EXPECT_TRUE(Loaded("b"));
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(Count("b"), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourceDependencyTest, ::testing::Values(Path::Sync, Path::Async),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             return info.param == Path::Sync ? "Sync" : "Async";
                         });

class ResourceLoadTest : public ResourceFixture {};

// Ways a bundle file can be unusable.
struct BrokenFile {
    // Becomes the suffix of the test name, so it must be unique in the table and hold only
    // characters googletest accepts there.
    const char* name;
    std::function<void(const std::filesystem::path&)> breakIt;
};

// Tests are parameterized by index into this table, so a new entry is picked up by the suite
// without further changes.
const BrokenFile kBrokenFiles[] = {
    {"Missing", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
    {"Garbage", [](const std::filesystem::path& p) { WriteFile(p, std::string(300, '\x5a')); }},
    {"Truncated",
     [](const std::filesystem::path& p) {
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     }},
    {"NoIndex",
     [](const std::filesystem::path& p) {
         // A zip archive, but no bundle: it has no index.json.
         const std::string command =
             "python3 -c \"import sys, zipfile; "
             "zipfile.ZipFile(sys.argv[1], 'w').writestr('entry.txt', 'hi')\" '" +
             p.string() + "'";
         // ASSERT_EQ returns from the function it stands in, which must therefore return void, as
         // this lambda does. A missing python3 also shows up here as a nonzero status.
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
     }},
};

class ResourceBrokenFileTest : public ResourceFixture, public ::testing::WithParamInterface<int> {
protected:
    // Call it after Open: publishing records the intact file's size in the manifest, and damage
    // done earlier would be overwritten.
    void Break(const std::string& bundleName) { kBrokenFiles[GetParam()].breakIt(BundlePath(bundleName)); }
};

TEST_P(ResourceBrokenFileTest, SynchronousLoadWarnsAndGivesNullWithNothingCounted) {
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    Break("a");
    EXPECT_EQ(manager->LoadAsset<Engine::TextAsset>("g", "a/x.txt"), nullptr);
    EXPECT_TRUE(HasLine(LogType::Warning, "load asset error, moduleName:g, abName:a end"));
    EXPECT_TRUE(manager->LoadAllAsset("g", "a/x.txt").empty());
    EXPECT_TRUE(HasLine(LogType::Warning, "load asset all error, moduleName:g, abName:a"));
    // Both failed loads leave the use count and the groups untouched, unlike the asynchronous
    // path, where the use remains counted.
    EXPECT_EQ(Count("a"), 0);
    EXPECT_FALSE(Loaded("a"));
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
}

TEST_P(ResourceBrokenFileTest, AsynchronousLoadWarnsDropsTheRequestAndServesTheNext) {
    Open({{.name = "a", .keys = {"a/x.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    Break("a");
    manager->LoadTemplateAsync("g", "a/x.txt", Callback());
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "b/x.txt", Callback());
    // Both requests share one callback, so a total of one call, carrying b's key, shows that the
    // failed request never called back and did not block the queue.
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    EXPECT_EQ(CallInfo(1), "2|b/x.txt|true");
    EXPECT_TRUE(HasLine(LogType::Warning, "OnLoadAssetAsync error, abName:a"));
    // The failed request's use stays counted.
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(manager->GroupAssetBundles().at("g").at("a"), 1);
    EXPECT_FALSE(Loaded("a"));
    EXPECT_FALSE(manager->IsLoading());
}

// Range excludes its end, so the indexes run from 0 to 3 for the four entries.
INSTANTIATE_TEST_SUITE_P(Files, ResourceBrokenFileTest,
                         ::testing::Range(0, static_cast<int>(std::size(kBrokenFiles))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return kBrokenFiles[info.param].name;
                         });

TEST_F(ResourceLoadTest, KeyNotInTheManifestGivesNullAndCountsNothing) {
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    EXPECT_EQ(manager->LoadTemplate("g", "a/nope.template"), nullptr);
    EXPECT_TRUE(HasLine(LogType::Warning, "查找资源所在的AssetBundle文件失败 a/nope.template"));
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
    EXPECT_FALSE(Loaded("a"));
}

TEST_F(ResourceLoadTest, AssetOfAnotherTypeOrMissingFromItsBundleGivesNullButIsCounted) {
    // The manifest lists a key the bundle file does not hold.
    Publish({{.name = "a", .keys = {"a/x.txt"}}});
    // Replaces the manifest Publish wrote. The size is still that of the real file; only the extra
    // key a/gone.txt has nothing behind it.
    WriteManifest("<bundles>" +
                  BundleXml({.name = "a", .keys = {"a/x.txt", "a/gone.txt"}},
                            static_cast<int64_t>(std::filesystem::file_size(BundlePath("a")))) +
                  "</bundles>");
    manager->InitResources();
    EXPECT_EQ(manager->LoadAsset<Engine::TextAsset>("g", "a/gone.txt"), nullptr);
    EXPECT_EQ(manager->LoadTexture("g", "a/x.txt"), nullptr);
    // The bundle itself loads in both calls, so each adds a use although the caller gets null.
    EXPECT_EQ(Count("a"), 2);
    EXPECT_EQ(manager->GroupAssetBundles().at("g").at("a"), 2);
}

TEST_F(ResourceLoadTest, TypedLoadsReturnTheirKindOfObject) {
    // Two 1x1 sprites side by side, which together cover the 2x1 test image.
    const nlohmann::json sprites = {{{"name", "ok"}, {"rect", {0, 0, 1, 1}}},
                                    {{"name", "cancel"}, {"rect", {1, 0, 1, 1}}}};
    Open(
        {{.name = "ui",
          .keys = {"ui/panel.template", "ui/atlas.png", "ui/ui.shader", "ui/warm.shadervariants"},
          .sprites = sprites,
          .contents = {
              {"ui/ui.shader", R"({"name": "UI/Default"})"},
              {"ui/warm.shadervariants",
               R"({"shaders": [{"shader": {"asset": "Assets/Res/ui/ui.shader"}, "variants": [[], ["A"]]}]})"}}}});
    const auto panel = manager->LoadTemplate("g", "ui/panel.template");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_TRUE(manager->LoadScene("g", "ui/panel.template"));
    EXPECT_TRUE(manager->LoadTexture("g", "ui/atlas.png"));
    const auto first = manager->LoadSprite("g", "ui/atlas.png");
    ASSERT_TRUE(first);
    // With no sprite name given, LoadSprite returns the first of the atlas's list.
    EXPECT_EQ(first->GetName(), "ok");
    EXPECT_TRUE(manager->LoadShader("g", "ui/ui.shader"));

    const auto collection = manager->LoadShaderVariants("g", "ui/warm.shadervariants");
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->IsWarmedUp());
    EXPECT_TRUE(HasLine(LogType::Log, "svc warmed up,ui/warm.shadervariants,1"));
    EXPECT_EQ(manager->LoadShaderVariants("g", "ui/ui.shader"), nullptr);
    EXPECT_TRUE(HasLine(LogType::Log, "svc warmed up failed"));

    // The template, the texture and its two sprites, the shader, the collection.
    EXPECT_EQ(manager->LoadAllAsset("h", "ui/panel.template").size(), 6u);
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]load asset all moduleName:h, abName:ui"));
    // Seven typed loads, including the LoadShaderVariants call that returned null, plus one for
    // LoadAllAsset, however many assets that returned.
    EXPECT_EQ(Count("ui"), 8);
}

TEST_F(ResourceLoadTest, SpriteFromAtlasNeedsTheLoadedBundleAndCountsNothing) {
    const nlohmann::json sprites = {{{"name", "ok"}, {"rect", {0, 0, 1, 1}}},
                                    {{"name", "cancel"}, {"rect", {1, 0, 1, 1}}}};
    Open({{.name = "atlas", .keys = {"ui/atlas.png"}, .sprites = sprites}});
    // The lookup does not load the bundle on demand: it logs, returns null and leaves the atlas
    // unloaded.
    EXPECT_EQ(manager->GetSpriteFromAtlas("cancel", "ui/atlas.png"), nullptr);
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]get sprite from atlas picName:cancel, abName:atlas"));
    EXPECT_FALSE(Loaded("atlas"));

    manager->LoadAtlasAsset("g", "ui/atlas.png");
    const auto cancel = manager->GetSpriteFromAtlas("cancel", "ui/atlas.png");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->GetName(), "cancel");
    EXPECT_EQ(manager->GetSpriteFromAtlas("atlas", "ui/atlas.png"), nullptr);  // the texture, not a sprite
    // The single use comes from LoadAtlasAsset; the sprite lookups added none.
    EXPECT_EQ(Count("atlas"), 1);
}

TEST_F(ResourceLoadTest, CalcAssetsSizeAddsEachFoundKeysBundle) {
    Publish({{.name = "a", .keys = {"a/x.txt", "a/y.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    // Sizes are invented here, and huge has no bundle file at all, since the sum is taken from the
    // manifest alone.
    WriteManifest(
        "<bundles>" + BundleXml({.name = "a", .keys = {"a/x.txt", "a/y.txt"}, .retainedSize = 5}, 100) +
        BundleXml({.name = "b", .deps = {"a"}, .keys = {"b/x.txt"}}, 1000) +
        BundleXml({.name = "huge", .keys = {"h/x.txt"}, .retainedSize = 1}, 2147483647) + "</bundles>");
    manager->InitResources();
    // Bundle a is 100 + 5 = 105 and is added once per key, so twice. Bundle b adds 1000 without
    // its dependency a, and the unknown key adds nothing but a warning, giving 1210.
    EXPECT_EQ(manager->CalcAssetsSize({"a/x.txt", "a/y.txt", "b/x.txt", "nope"}), 105 + 105 + 1000);
    EXPECT_TRUE(HasLine(LogType::Warning, "查找资源所在的AssetBundle文件失败 nope"));
    // 2147483647 + 1 no longer fits a signed 32-bit integer, so the sum throws instead of
    // wrapping.
    EXPECT_THROW(manager->CalcAssetsSize({"h/x.txt"}), Engine::OverflowError);
}

TEST_F(ResourceLoadTest, ResourceTemplateComesFromTheBuiltInResourcesUncounted) {
    // The folders must exist first, because opening an output file stream does not create them.
    std::filesystem::create_directories(DataDir() / "Resources" / "ui");
    WriteFile(DataDir() / "Resources" / "ui" / "loading.template", R"({"name": "Loading"})");
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    const auto loading = manager->LoadResourceTemplate("ui/loading");
    ASSERT_TRUE(loading);
    // The name comes from the file, loading.template, not from the "Loading" in its content.
    EXPECT_EQ(loading->GetName(), "loading");
    EXPECT_EQ(manager->LoadResourceTemplate("ui/none"), nullptr);
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
}

}  // namespace
