/*
 * Loads assets asynchronously from real bundles on disk and checks when requests start, what their
 * Lua callbacks receive and which sizes a request reports on the way. A request waits in the
 * manager's queue until a stepped frame puts it into service, and its callback is recorded as
 * text: the argument count, the key, and whether an object came with it. The tests of the size
 * arithmetic fill in a request's fields by hand and use an operation frozen at one progress value.
 * The last test compares the same arithmetic with a live background read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Errors.h"
#include "unit/framework/resources/ResourceFixture.h"

namespace {

using Engine::LogType;
using TesselFramework::AssetBundleInfo;
using TesselFramework::LoadAssetRequest;

class ResourceAsyncTest : public ResourceFixture {};

TEST_F(ResourceAsyncTest, RequestsQueuedTogetherAreServedOneAfterTheOther) {
    Open({{.name = "a", .keys = {"a/x.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "a/x.txt", Callback());
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "b/x.txt", Callback());
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]载入素材 模块名称：[g]   资源名称：[a]"));
    // Queuing starts nothing by itself; the first request goes into service in the next frame.
    EXPECT_EQ(manager->QueuedRequestCount(), 2u);
    EXPECT_EQ(manager->LoadingRequest(), nullptr);

    Step();
    ASSERT_TRUE(manager->LoadingRequest());
    EXPECT_EQ(manager->LoadingRequest()->AssetName(), "a/x.txt");
    EXPECT_EQ(manager->QueuedRequestCount(), 1u);
    // Looked at after every step: the second request may be in service only once the first
    // callback has run. Checking the order of the callbacks alone would miss two loads that
    // overlap.
    bool secondStartedEarly = false;
    ASSERT_TRUE(StepUntil([&] {
        const auto& serving = manager->LoadingRequest();
        if (serving && serving->AssetName() == "b/x.txt" && CallCount() < 1) secondStartedEarly = true;
        return CallCount() == 2;
    }));
    EXPECT_FALSE(secondStartedEarly);
    EXPECT_EQ(CallInfo(1), "2|a/x.txt|true");
    EXPECT_EQ(CallInfo(2), "2|b/x.txt|true");
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->LoadingRequest(), nullptr);
}

TEST_F(ResourceAsyncTest, KeyNotInTheManifestCallsBackWithNilWithinTheCall) {
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    manager->LoadSpriteAsync("g", "a/nope.png", Callback());
    // No frame has been stepped yet, so the callback ran inside LoadSpriteAsync. The request never
    // enters the queue, and no bundle is recorded for the group.
    EXPECT_EQ(CallCount(), 1);
    EXPECT_EQ(CallInfo(1), "2|a/nope.png|false");
    EXPECT_EQ(manager->QueuedRequestCount(), 0u);
    Step();
    EXPECT_EQ(manager->LoadingRequest(), nullptr);
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
}

TEST_F(ResourceAsyncTest, AssetMissingFromItsBundleCallsBackWithNil) {
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    // The key exists, but as a text asset, so the bundle loads and only the lookup of a texture in
    // it fails.
    manager->LoadTextureAsync("g", "a/x.txt", Callback());
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    EXPECT_EQ(CallInfo(1), "2|a/x.txt|false");
    // The bundle stays referenced although the asset wasn't found in it.
    EXPECT_EQ(Count("a"), 1);
}

TEST_F(ResourceAsyncTest, SceneBundleKeyCallsBackWithNoArgumentsOnceItsBundlesAreLoaded) {
    Open({{.name = "scene_login", .deps = {"common"}, .keys = {"scenes/login.scene"}},
          {.name = "common", .keys = {"common/x.txt"}}});
    manager->LoadSceneAsync("scene", "scenes/login.scene", Callback());
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    // Success for a scene means no arguments at all, unlike a failed asset load, which passes two:
    // the key and nil.
    EXPECT_EQ(CallInfo(1), "0|nil|false");
    EXPECT_TRUE(Loaded("scene_login"));
    EXPECT_TRUE(Loaded("common"));
    EXPECT_EQ(Count("common"), 1);
}

TEST_F(ResourceAsyncTest, RaisingCallbackIsLoggedAndTheQueueGoesOn) {
    Open({{.name = "a", .keys = {"a/x.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    // The raising call is counted too, so the wait below needs both callbacks and the second
    // record belongs to b.
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "a/x.txt", Callback("onRaise"));
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "b/x.txt", Callback());
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 2; }));
    bool logged = false;
    // Other lines may be logged as well, so one match is enough. The script's own message is
    // searched for anywhere after the fixed beginning.
    for (const Line& line : Lines())
        logged |= line.type == LogType::Error &&
                  line.text.starts_with("async load asset a/x.txt, call lua error") &&
                  line.text.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(CallInfo(2), "2|b/x.txt|true");
}

TEST_F(ResourceAsyncTest, SynchronousLoadDuringTheBackgroundReadKeepsOneCopyAndItsObjects) {
    Open({{.name = "a", .keys = {"a/x.txt"}}});
    // A bundle large enough that its background read is still going after one frame.
    Engine::AssetBundleWriter writer("a");
    // 48 << 20 is 50,331,648 bytes. Saving replaces the small file that Open made, so it has to
    // happen before the request starts reading.
    writer.AddAsset("Assets/Res/a/blob.png", std::vector<std::uint8_t>(48u << 20));
    writer.AddAsset("Assets/Res/a/x.txt", {'a'});
    writer.Save(BundlePath("a").string());
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "a/x.txt", Callback());
    Step();
    ASSERT_TRUE(manager->LoadingRequest());
    // Shows that the file read has begun, so the synchronous load that follows really meets a
    // bundle in the middle of loading.
    ASSERT_TRUE(manager->LoadingRequest()->loadFileRequest);
    const auto asset = manager->LoadAsset<Engine::TextAsset>("g", "a/x.txt");
    ASSERT_TRUE(asset);
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    EXPECT_EQ(CallInfo(1), "2|a/x.txt|true");
    EXPECT_FALSE(asset->IsDestroyed());
    // If each path had kept its own copy, or one had unloaded the other's, this count or the
    // object obtained earlier would show it.
    EXPECT_EQ(EngineCopies("a"), 1);
    EXPECT_EQ(manager->LoadAsset<Engine::TextAsset>("g", "a/x.txt"), asset);
    // One reference each for the synchronous load, the queued request and the second synchronous
    // load on the line above.
    EXPECT_EQ(Count("a"), 3);
}

TEST_F(ResourceAsyncTest, DisablingTheManagerDropsTheRequestInServiceAndKeepsTheQueue) {
    Open({{.name = "a", .keys = {"a/x.txt"}}, {.name = "b", .keys = {"b/x.txt"}}});
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "a/x.txt", Callback());
    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "b/x.txt", Callback());
    Step();
    ASSERT_TRUE(manager->IsLoading());
    // The request for a is in service and is dropped without its callback; b is still queued and
    // stays there.
    manager->SetEnabled(false);
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->LoadingRequest(), nullptr);
    // Frames go on while the manager is disabled, yet the queued request isn't started.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(manager->QueuedRequestCount(), 1u);
    manager->SetEnabled(true);
    // The first callback ever recorded is b's, which shows that the dropped request isn't taken up
    // again.
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    EXPECT_EQ(CallInfo(1), "2|b/x.txt|true");
}

// An operation stuck at a chosen progress.
class FixedProgress : public Engine::AsyncOperation {
public:
    explicit FixedProgress(float progress) : m_progress(progress) {}
    float GetProgress() const override { return m_progress; }

protected:
    // Never completes, so a request keeps counting the share read so far instead of treating the
    // operation as done.
    bool Poll() override { return false; }

private:
    float m_progress;
};

std::shared_ptr<AssetBundleInfo> Record(int64_t fileSize) {
    auto info = std::make_shared<AssetBundleInfo>();
    info->fileSize = fileSize;
    return info;
}

TEST(LoadAssetRequestTest, LoadedSizeAddsTheReadShareOfTheBundleBeingRead) {
    struct Case {
        int64_t loadedSize;
        int64_t fileSize;
        float progress;
        int32_t expected;
    };
    // The expected value is loadedSize plus progress times fileSize, rounded to the nearest
    // integer with halves going to the even one. At progress 0 only the 10 earlier bytes count,
    // and at 1 the whole 1000-byte file does, as the operation still isn't done.
    const Case cases[] = {
        {300, 1000, 0.5f, 800},  // half of a 1000-byte file after 300 bytes of earlier bundles
        {0, 3, 0.5f, 2},         // 1.5 rounds to even
        {0, 5, 0.5f, 2},         // 2.5 rounds to even
        {10, 7, 0.0f, 10},      {0, 1000, 1.0f, 1000},
    };
    for (const Case& c : cases) {
        LoadAssetRequest request;
        request.loadedSize = c.loadedSize;
        request.loadBundle = Record(c.fileSize);
        request.asyncOp = std::make_shared<FixedProgress>(c.progress);
        EXPECT_EQ(request.GetLoadedSize(), c.expected)
            << c.loadedSize << " + " << c.progress << " x " << c.fileSize;
    }
}

TEST(LoadAssetRequestTest, SizesBeyond32BitsRaise) {
    LoadAssetRequest request;
    request.loadedSize = 42;
    EXPECT_EQ(request.GetLoadedSize(), 42);  // no operation: loadedSize alone
    // 2^31 is 2,147,483,648, one more than a 32-bit signed integer can hold. The field itself is
    // wider, so storing the value works and only the getter raises.
    request.totalSize = int64_t{1} << 31;
    EXPECT_THROW(request.TotalSize(), Engine::OverflowError);
    request.loadedSize = int64_t{1} << 31;
    EXPECT_THROW(request.GetLoadedSize(), Engine::OverflowError);
    // Both parts fit in 32 bits, but half of 4000 brings the sum to 2,147,485,000, so it is the
    // total that has to be checked.
    request.loadedSize = 2147483000;
    request.loadBundle = Record(4000);
    request.asyncOp = std::make_shared<FixedProgress>(0.5f);
    EXPECT_THROW(request.GetLoadedSize(), Engine::OverflowError);
}

TEST_F(ResourceAsyncTest, LoadedSizeFollowsARealBackgroundReadOfALargeBundle) {
    // A bundle of 48 MB (stored, as PNG entries are), read while a small
    // dependency is already done.
    Publish({{.name = "small", .keys = {"small/x.txt"}}});
    Engine::AssetBundleWriter writer("big");
    writer.AddDependency("small");
    std::vector<std::uint8_t> blob(48u << 20);
    // The fixed seed gives the same bundle bytes on every run.
    std::mt19937 random(7);
    for (auto& byte : blob) byte = static_cast<std::uint8_t>(random());
    writer.AddAsset("Assets/Res/big/blob.png", std::move(blob));
    writer.AddAsset("Assets/Res/big/x.txt", {'b', 'i', 'g'});
    writer.Save(BundlePath("big").string());
    // The sizes come from the files just written, so the manifest agrees with what the read will
    // find.
    const int64_t smallSize = static_cast<int64_t>(std::filesystem::file_size(BundlePath("small")));
    const int64_t bigSize = static_cast<int64_t>(std::filesystem::file_size(BundlePath("big")));
    WriteManifest(
        "<bundles>" + BundleXml({.name = "small", .keys = {"small/x.txt"}}, smallSize) +
        BundleXml({.name = "big", .deps = {"small"}, .keys = {"big/x.txt"}, .retainedSize = 9}, bigSize) +
        "</bundles>");
    manager->InitResources();
    const auto big = Info("big");

    manager->AddLoadABRequest(Engine::AssetType::TextAsset, "g", "big/x.txt", Callback());
    Step();
    // Copied rather than held by reference: the manager lets go of the request when it is
    // finished, and the last size is read from it after that.
    const std::shared_ptr<LoadAssetRequest> request = manager->LoadingRequest();
    ASSERT_TRUE(request);
    // The total is the bundle's own size plus the retainedSize from the manifest. The 9 differs
    // from the dependency's real size, so adding up files instead would be noticed.
    EXPECT_EQ(request->TotalSize(), bigSize + 9);
    // The dependency is loaded first; once `loadBundle` is the big one, the small file's size has
    // moved into `loadedSize`.
    ASSERT_TRUE(StepUntil([&] { return request->loadBundle == big; }, 0.001));
    EXPECT_EQ(request->loadedSize, smallSize);

    // Sampled without stepping frames: each value lies between what the
    // progress read just before and just after it gives.
    const auto expected = [&](float progress) {
        // Calculated in float because progress is one; at these sizes, whole bytes can be lost to
        // rounding, and the bounds have to round in a comparable way.
        return static_cast<int32_t>(
            std::nearbyint(static_cast<float>(smallSize) + progress * static_cast<float>(bigSize)));
    };
    int inside = 0;
    int32_t last = 0;
    while (!request->asyncOp->IsDone()) {
        const float before = request->asyncOp->GetProgress();
        const int32_t size = request->GetLoadedSize();
        const float after = request->asyncOp->GetProgress();
        // The read may finish between the samples. The reported size then falls back to
        // `loadedSize`, so the bounds and the check against `last` no longer apply.
        if (request->asyncOp->IsDone()) break;
        EXPECT_GE(size, expected(before));
        EXPECT_LE(size, expected(after));
        EXPECT_GE(size, last);
        last = size;
        inside += size > smallSize && size < smallSize + bigSize;
    }
    // A read finished before the first sample would skip every check in the loop; this makes such
    // a run fail instead of passing without having tested anything.
    EXPECT_GT(inside, 0) << "the read was never seen half-way";
    EXPECT_EQ(request->GetLoadedSize(), smallSize);  // done: the bundle counts once its routine goes on
    ASSERT_TRUE(StepUntil([&] { return CallCount() == 1; }));
    // With the callback done, the big bundle has moved into `loadedSize` too, so the result is the
    // exact sum of both files.
    EXPECT_EQ(request->GetLoadedSize(), smallSize + bigSize);
    EXPECT_EQ(CallInfo(1), "2|big/x.txt|true");
}

}  // namespace
