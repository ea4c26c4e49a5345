/*
 * Pins down when a loaded bundle leaves memory after a release by group, a release by name or a
 * second manifest read. Loads raise the count of a bundle and its dependencies, and releases lower
 * them. At zero the alive time decides: 0 unloads at once, a positive value puts the bundle on the
 * delay list with a ttl that counts down, and a negative one keeps it loaded. Delayed work
 * advances with game time, so tests must step the engine before looking at its outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "unit/framework/resources/ResourceFixture.h"

namespace {

using Engine::LogType;

class ResourceReleaseTest : public ResourceFixture {
protected:
    // a depends on b; c stands alone.
    void SetUp() override {
        ResourceFixture::SetUp();
        Open({{.name = "a", .deps = {"b"}, .keys = {"a/x.txt"}},
              {.name = "b", .keys = {"b/x.txt"}},
              {.name = "c", .keys = {"c/x.txt"}}});
    }
    // Repeated loads of one key still count: two calls leave the bundle and its dependencies at 2.
    std::shared_ptr<Engine::TextAsset> Load(const std::string& group, const std::string& key) {
        return manager->LoadAsset<Engine::TextAsset>(group, key);
    }
    // Game time passes in frames of 0.25 s (the engine caps a frame's step).
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 59 s gives 236 frames. A step of 0.25
        // is exact in binary, so long waits gather no rounding error.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) Step(0.25);
    }
    // Searches the delay list itself rather than the manifest records.
    bool Listed(const std::string& abName) {
        for (const auto& info : manager->DelayClearList())
            if (info->m_BundleName == abName) return true;
        return false;
    }
};

TEST_F(ResourceReleaseTest, ImmediateGroupReleaseUnloadsTheBundleThenItsDependency) {
    const auto asset = Load("g", "a/x.txt");
    Load("g", "a/x.txt");
    EXPECT_EQ(Count("a"), 2);
    EXPECT_EQ(Count("b"), 2);
    // The group table notes the bundle that was asked for and how many times; the dependency b has
    // a count but no entry here.
    EXPECT_EQ(manager->GroupAssetBundles().at("g"), (std::map<std::string, int32_t>{{"a", 2}}));

    // One group release gives back both uses, taking a and b from 2 to 0. With false as the third
    // argument the loaded objects are destroyed as well.
    manager->UnloadAssetBundleByGroup("g", true, false, 0);
    EXPECT_EQ(Count("a"), 0);
    EXPECT_EQ(Count("b"), 0);
    EXPECT_FALSE(Loaded("a"));
    EXPECT_FALSE(Loaded("b"));
    EXPECT_TRUE(asset->IsDestroyed());
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
    const int start = LineIndex("[rmgr]unload by group groupName:g, abName:a, value:2 start");
    const int a = LineIndex("[rmgr]unload asset assetName:a succ");
    const int b = LineIndex("[rmgr]unload asset assetName:b succ");
    const int end = LineIndex("[rmgr]unload by group groupName:g, abName:a, value:2 end");
    const int group = LineIndex("[rmgr]unload group groupName:g");
    // If the first index is not negative and the others rise strictly, all five lines were found,
    // in this order: a goes before the b it depends on, and the group line comes last.
    EXPECT_GE(start, 0);
    EXPECT_LT(start, a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, end);
    EXPECT_LT(end, group);
}

// With default arguments the group entry disappears at once, but counts and bundles stay as they
// are until five seconds have passed.
TEST_F(ResourceReleaseTest, RoutineGroupReleaseRunsFiveSecondsOfGameTimeLater) {
    Load("g", "a/x.txt");
    Load("g", "a/x.txt");
    manager->UnloadAssetBundleByGroup("g");
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]unload group groupName:g"));
    for (int i = 0; i < 49; ++i) Step(0.1);  // 4.9 s
    EXPECT_TRUE(Loaded("a"));
    EXPECT_EQ(Count("a"), 2);
    // Two more steps reach 5.1 s, which leaves room for the rounding error of adding 0.1 fifty
    // times.
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(Loaded("a"));
    EXPECT_FALSE(Loaded("b"));
    EXPECT_EQ(Count("b"), 0);
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]unload by group groupName:g, abName:a, value:2 end"));
}

// Even with no delay a routine release waits for the frame loop, so a is still loaded right after
// the call. True as the third argument keeps the objects alive.
TEST_F(ResourceReleaseTest, RoutineGroupReleaseWithoutDelayRunsNextFrameAndKeepsObjects) {
    const auto asset = Load("g", "a/x.txt");
    manager->UnloadAssetBundleByGroup("g", false, true, 0);
    EXPECT_TRUE(Loaded("a"));
    Step();
    Step();
    EXPECT_FALSE(Loaded("a"));
    EXPECT_FALSE(asset->IsDestroyed());
}

// The two loads leave a at 1 and b at 2, one use through a and one direct. Releasing a takes both
// down by one, so b stays loaded for h.
TEST_F(ResourceReleaseTest, BundleReleaseLowersItAndItsDependenciesByOne) {
    const auto asset = Load("g", "a/x.txt");
    Load("h", "b/x.txt");
    // False keeps the loaded objects here, the opposite of what false does as the third argument
    // of the group release.
    manager->UnloadAssetBundle("a", false);
    EXPECT_EQ(Count("a"), 0);
    EXPECT_EQ(Count("b"), 1);
    EXPECT_FALSE(Loaded("a"));
    EXPECT_TRUE(Loaded("b"));
    EXPECT_FALSE(asset->IsDestroyed());
    // Releasing a bundle that is not loaded touches nothing, not even its dependencies.
    manager->UnloadAssetBundle("a", false);
    EXPECT_EQ(Count("a"), 0);
    EXPECT_EQ(Count("b"), 1);
    // Over-releasing is not detected.
    manager->UnloadAssetBundle("b", true);
    EXPECT_FALSE(Loaded("b"));
    Load("h", "b/x.txt");
    // A negative alive time keeps b loaded at count zero, so the second release still reaches it
    // and takes the count from 1 through 0 to -1. Otherwise the first release would unload b and
    // the second would be ignored.
    manager->SetAssetAliveTime("b/x.txt", -1);
    manager->UnloadAssetBundle("b", true);
    manager->UnloadAssetBundle("b", true);
    EXPECT_EQ(Count("b"), -1);
}

TEST_F(ResourceReleaseTest, UnknownNamesAreSkipped) {
    // Set-up has already logged the manifest read, and the check for no lines at all needs an
    // empty log.
    ClearLines();
    manager->UnloadAssetBundleByGroup("nobody", true, false, 0);
    manager->UnloadAssetBundleByGroup("nobody");
    EXPECT_TRUE(Lines().empty());
    manager->UnloadAssetBundle("ghost", true);
    EXPECT_TRUE(HasLine(LogType::Warning, "该资源不在StreamingAssets.xml中, abName:ghost"));
}

// Alive times, given in minutes, on the bundle and its dependencies.
struct AliveCase {
    const char* name;
    // Stored on the record as seconds, so 2 becomes 120.
    int minutes;
    bool loadedAtZero;  // right after the count reached zero
    // Whether the bundle is on the delay list at that same moment.
    bool listed;
};

class ResourceAliveTimeTest : public ResourceReleaseTest, public ::testing::WithParamInterface<AliveCase> {};

TEST_P(ResourceAliveTimeTest, DecidesWhatHappensWhenTheCountReachesZero) {
    const AliveCase& alive = GetParam();
    Load("g", "a/x.txt");
    // The alive time is set by asset key but spreads from the asset's bundle a to its dependency
    // b.
    manager->SetAssetAliveTime("a/x.txt", alive.minutes);
    EXPECT_EQ(Info("a")->aliveSeconds, alive.minutes * 60);
    EXPECT_EQ(Info("b")->aliveSeconds, alive.minutes * 60);
    EXPECT_TRUE(
        HasLine(LogType::Log, "[rmgr]set asset aliveTime abName:b, value:" + std::to_string(alive.minutes)));
    EXPECT_EQ(Count("a"), 1);  // counts untouched

    manager->UnloadAssetBundleByGroup("g", true, false, 0);
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(Loaded(name), alive.loadedAtZero) << name;
        EXPECT_EQ(Listed(name), alive.listed) << name;
    }
    // Passes the longest finite case, 120 s, by ten seconds; after that only the negative alive
    // time still holds its bundles.
    Advance(130);
    EXPECT_EQ(Loaded("a"), alive.minutes < 0);
    EXPECT_EQ(Loaded("b"), alive.minutes < 0);
    EXPECT_TRUE(manager->DelayClearList().empty());
    // This line is logged for unloads that went through the delay list, so the zero case must not
    // produce it.
    EXPECT_EQ(HasLine(LogType::Log, "[rmgr]delay clear assetName:a"), alive.minutes > 0);
}

INSTANTIATE_TEST_SUITE_P(AliveTimes, ResourceAliveTimeTest,
                         ::testing::Values(AliveCase{"Zero", 0, false, false},
                                           AliveCase{"TwoMinutes", 2, true, true},
                                           AliveCase{"Never", -1, true, false}),
                         [](const ::testing::TestParamInfo<AliveCase>& info) { return info.param.name; });

TEST_F(ResourceReleaseTest, WaitingBundleIsListedOnceAndAUseTakesItOff) {
    const auto asset = Load("g", "c/x.txt");
    Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", 1);
    manager->UnloadAssetBundle("c", true);
    manager->UnloadAssetBundle("c", true);
    // The first release lowers the count from 2 to 1 and lists nothing; the second reaches zero
    // and adds the bundle once.
    EXPECT_EQ(LineCount(LogType::Log, "[rmgr]unload asset assetName:c add to delay list"), 1);
    EXPECT_FLOAT_EQ(Info("c")->ttl, 60.0f);
    Advance(10);
    EXPECT_FLOAT_EQ(Info("c")->ttl, 50.0f);
    // A second release while it waits changes only its count.
    manager->UnloadAssetBundle("c", true);
    EXPECT_EQ(Count("c"), -1);
    EXPECT_EQ(manager->DelayClearList().size(), 1u);
    EXPECT_FLOAT_EQ(Info("c")->ttl, 50.0f);

    // Used again: off the list on the next frame.
    Load("g", "c/x.txt");
    // Two loads are needed because the count stands at -1: the first brings it to 0, the second to
    // 1.
    Load("g", "c/x.txt");
    // Loading does not touch the list. The per-frame pass removes the bundle when it finds it in
    // use again, and clears its ttl.
    EXPECT_TRUE(Listed("c"));
    Step();
    EXPECT_FALSE(Listed("c"));
    EXPECT_EQ(Info("c")->ttl, 0.0f);
    EXPECT_FALSE(asset->IsDestroyed());
    // Released again: a fresh minute.
    manager->UnloadAssetBundle("c", true);
    EXPECT_TRUE(Listed("c"));
    EXPECT_FLOAT_EQ(Info("c")->ttl, 60.0f);
    Advance(59);
    EXPECT_TRUE(Loaded("c"));
    // Four more frames take the ttl from 1 to exactly 0, and the unload happens on that frame.
    Advance(1);
    EXPECT_FALSE(Loaded("c"));
    EXPECT_TRUE(asset->IsDestroyed());  // the delayed unload always takes the objects
    EXPECT_EQ(LineCount(LogType::Log, "[rmgr]delay clear assetName:c"), 1);
}

// The ttl follows scaled time: 200 s at scale 0 take nothing off the 60, and 30 s at scale 2 use
// it up.
TEST_F(ResourceReleaseTest, TimeScaleZeroFreezesDelayedUnloads) {
    Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", 1);
    manager->UnloadAssetBundle("c", true);
    engine->SetTimeScale(0.0);
    Advance(200);
    EXPECT_TRUE(Loaded("c"));
    EXPECT_FLOAT_EQ(Info("c")->ttl, 60.0f);
    engine->SetTimeScale(2.0);
    Advance(30);
    EXPECT_FALSE(Loaded("c"));
}

TEST_F(ResourceReleaseTest, WaitingBundleUnloadedByAnotherPathLeavesTheListAtOnce) {
    const auto asset = Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", 1);
    manager->UnloadAssetBundle("c", false);
    ASSERT_TRUE(Listed("c"));
    // Load again, give it no alive time and release: unloaded at once.
    Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", 0);
    manager->UnloadAssetBundle("c", false);
    EXPECT_FALSE(Loaded("c"));
    Step();
    // By now the per-frame pass has run once. No delay-clear line means the bundle was not
    // unloaded a second time from the list.
    EXPECT_FALSE(Listed("c"));
    EXPECT_EQ(Info("c")->ttl, 0.0f);
    EXPECT_FALSE(HasLine(LogType::Log, "[rmgr]delay clear assetName:c"));
    EXPECT_FALSE(asset->IsDestroyed());
}

// Before the read a and b stand at 2 and c at 1. The second read drops all of them to zero, and
// each bundle's alive time then decides what happens, as in an ordinary release.
TEST_F(ResourceReleaseTest, SecondManifestReadForcesEveryCountToZero) {
    const auto zero = Load("g", "a/x.txt");  // a and b, alive time 0
    Load("g", "a/x.txt");
    const auto delayed = Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", 1);
    Open({{.name = "a", .keys = {"a/x.txt"}},
          {.name = "c", .keys = {"c/x.txt"}},
          {.name = "n", .keys = {"n/x.txt"}}});
    // Unloaded at once, their objects kept alive.
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]unload asset assetName:a succ"));
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]unload asset assetName:b succ"));
    EXPECT_FALSE(zero->IsDestroyed());
    EXPECT_EQ(EngineCopies("a"), 0);
    // Waiting although its record is gone; the per-frame pass still unloads it.
    ASSERT_EQ(manager->DelayClearList().size(), 1u);
    EXPECT_EQ(manager->DelayClearList()[0]->m_BundleName, "c");
    // EngineCopies is used because c's old record has been replaced, so Loaded can no longer tell
    // whether the bundle is still in memory.
    EXPECT_EQ(EngineCopies("c"), 1);
    // Rebuilt from the second read.
    EXPECT_TRUE(manager->GroupAssetBundles().empty());
    EXPECT_EQ(Count("a"), 0);
    EXPECT_TRUE(Info("a")->m_DepList.empty());
    // The new record for c starts unloaded although the engine still holds the copy that is
    // waiting under the old record.
    EXPECT_FALSE(Loaded("c"));
    EXPECT_TRUE(Info("n"));
    EXPECT_FALSE(manager->GetAssetBundleInfo("b"));
    Advance(61);
    EXPECT_EQ(EngineCopies("c"), 0);
    EXPECT_TRUE(delayed->IsDestroyed());
    EXPECT_TRUE(HasLine(LogType::Log, "[rmgr]delay clear assetName:c"));
}

TEST_F(ResourceReleaseTest, SecondManifestReadKeepsBundlesThatNeverUnload) {
    const auto kept = Load("g", "c/x.txt");
    manager->SetAssetAliveTime("c/x.txt", -1);
    Open({{.name = "c", .keys = {"c/x.txt"}}});
    EXPECT_EQ(EngineCopies("c"), 1);
    EXPECT_TRUE(manager->DelayClearList().empty());
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_FALSE(Loaded("c"));  // the new record starts unloaded
    // Even an explicit sweep of unused assets leaves the kept bundle in place, although no current
    // record refers to its load.
    Engine::AssetStore::Instance().UnloadUnusedAssets();
    EXPECT_EQ(EngineCopies("c"), 1);
}

}  // namespace
