// Loading 500 assets spread over 100 bundles with dependencies through
// ResourceManager's synchronous path, against reading the same entries out
// of the same files with libzip directly. Each ResourceManager iteration
// starts with nothing loaded and ends by releasing its group, which must
// leave no bundle loaded and no asset alive (reported as counters; only the
// loading is timed). The ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/io/FileUtils.h"
#include "framework/log/Log.h"
#include "framework/resources/ResourceManager.h"

namespace {

namespace fs = std::filesystem;
using TesselFramework::FileUtils;

constexpr int kBundles = 100;
constexpr int kAssetsPerBundle = 5;
constexpr const char* kGroup = "bench";

std::string BundleName(int i) {
    return "bundle" + std::to_string(i);
}
// For example, bundle 12 and asset 3 give "bench/bundle12/asset3.txt". This is the key handed to
// LoadAsset; inside the bundle and in the manifest the same asset carries the prefix
// "Assets/Res/".
std::string AssetKey(int bundle, int asset) {
    return "bench/" + BundleName(bundle) + "/asset" + std::to_string(asset) + ".txt";
}
// Ten chains of ten bundles, each bundle depending on the one before it in
// its chain, and every chain's head on bundle 0, the common one.
std::vector<int> Dependencies(int i) {
    // For example, bundle 23 depends on 22, bundle 20 on 0, and bundle 0 on nothing. A dependency
    // always has a lower number than its bundle, so there can be no cycle.
    if (i == 0) return {};
    if (i % 10 != 0) return {i - 1};
    return {0};
}

// The bundle files under their hashed names, the manifest, and an engine
// with a ResourceManager that has read it; removed at exit.
struct Fixture {
    // Has to be the first member: root is initialised from it, and being destroyed last it keeps
    // the folder in place until the engine is gone.
    BenchSupport::TempFolder scratch{"resbench"};
    fs::path root = scratch.Path();
    std::vector<std::string> bundlePaths;
    std::unique_ptr<Engine::Engine> engine;
    // Not owned here; it points to the component added to the engine's GameManager object.
    TesselFramework::ResourceManager* manager = nullptr;

    Fixture() {
        const fs::path data = root / "data";
        fs::create_directories(data);
        std::string manifest = "<bundles>\n";
        BenchSupport::NoiseText noise;
        for (int i = 0; i < kBundles; ++i) {
            Engine::AssetBundleWriter writer(BundleName(i));
            std::string deps;
            // The same list goes into the bundle and into the manifest, so the two cannot disagree
            // about dependencies.
            for (int dep : Dependencies(i)) {
                writer.AddDependency(BundleName(dep));
                deps += "<dep>" + BundleName(dep) + "</dep>";
            }
            std::string files;
            for (int a = 0; a < kAssetsPerBundle; ++a) {
                // 2,000 to 16,000 bytes, like small game data files.
                const std::string text = noise.Text(noise.Size(2000, 14000));
                // Stored under the full name, which is also the manifest's assetName and the entry
                // name that BM_LibzipEntries looks up.
                writer.AddAsset("Assets/Res/" + AssetKey(i, a),
                                std::vector<std::uint8_t>(text.begin(), text.end()));
                files += "<file><fileName>asset" + std::to_string(a) +
                         ".txt</fileName><assetName>Assets/Res/" + AssetKey(i, a) + "</assetName></file>";
            }
            const fs::path path = data / FileUtils::Md5Path(BundleName(i), ".ast");
            // Must come before the manifest entry is built, because that reads the size of the
            // saved file.
            writer.Save(path.string());
            bundlePaths.push_back(path.string());
            manifest += "<bundle><bundleName>" + BundleName(i) + "</bundleName><fileSize>" +
                        std::to_string(fs::file_size(path)) +
                        "</fileSize><retainedSize>0</retainedSize><deps>" + deps + "</deps><files>" + files +
                        "</files></bundle>\n";
        }
        // The stream is a temporary that closes at the end of this statement, so the manifest is
        // completely on disk before the manager is initialised below.
        std::ofstream(data / FileUtils::Md5Path("StreamingAssets.xml", ".ast")) << manifest << "</bundles>\n";

        // The benchmarks never run a frame on this engine; all the loading happens inside the
        // direct calls to the manager.
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{data.string(), ""},
                                                  std::make_unique<Engine::ManualClock>());
        // Keeps log output off the console, where it would mix with the benchmark table and add to
        // the loading time.
        TesselFramework::Log::Instance().SetLogConsole(false);
        manager = engine->CreateSceneObject("GameManager")->AddComponent<TesselFramework::ResourceManager>();
        manager->Initialize("StreamingAssets", nullptr);
        manager->InitResources();
    }
};

// The first caller pays for writing all 100 bundles, and does so before its timed loop. Both
// benchmarks then read the same files.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_LibzipEntries(benchmark::State& state) {
    const Fixture& fixture = Shared();
    size_t bytes = 0;
    for (auto _ : state) {
        // Covers opening the archives, finding and reading the 500 entries, and closing the
        // archives again.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBundles; ++i) {
            int error = 0;
            zip_t* archive = zip_open(fixture.bundlePaths[i].c_str(), ZIP_RDONLY, &error);
            if (!archive) {
                state.SkipWithError("zip_open failed");
                return;
            }
            for (int a = 0; a < kAssetsPerBundle; ++a) {
                const std::string entry = "Assets/Res/" + AssetKey(i, a);
                zip_stat_t stat;
                // zip_stat finds the entry by name and yields its index and size, so opening it by
                // index needs no second name lookup.
                zip_file_t* file = zip_stat(archive, entry.c_str(), 0, &stat) == 0
                                       ? zip_fopen_index(archive, stat.index, 0)
                                       : nullptr;
                if (!file) {
                    state.SkipWithError("entry missing");
                    // The early returns have to release the archive themselves; zip_discard closes
                    // it without writing anything back.
                    zip_discard(archive);
                    return;
                }
                std::vector<std::uint8_t> content(stat.size);
                const zip_int64_t read = zip_fread(file, content.data(), content.size());
                zip_fclose(file);
                // Catches an error as well as a short read, since zip_fread returns -1 on failure.
                if (read != static_cast<zip_int64_t>(stat.size)) {
                    state.SkipWithError("short read");
                    zip_discard(archive);
                    return;
                }
                bytes += content.size();
                // Keeps the compiler from dropping a buffer that is otherwise never looked at.
                benchmark::DoNotOptimize(content.data());
            }
            zip_discard(archive);
        }
        state.SetIterationTime(BenchSupport::SecondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * kBundles * kAssetsPerBundle);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ResourceManagerLoad(benchmark::State& state) {
    Fixture& fixture = Shared();
    TesselFramework::ResourceManager& manager = *fixture.manager;
    size_t bytes = 0;
    // Weak pointers, so that remembering the assets does not keep them alive; after the release,
    // expired() tells whether something else still does.
    std::vector<std::weak_ptr<Engine::Asset>> loaded;
    loaded.reserve(kBundles * kAssetsPerBundle);
    // These three add up over all iterations, so one bad release anywhere shows in the final
    // counters; all should end at 0.
    int64_t leakedBundles = 0;
    int64_t leakedAssets = 0;
    int64_t countsLeft = 0;
    for (auto _ : state) {
        loaded.clear();
        const auto start = std::chrono::steady_clock::now();
        // Bundles are asked for in rising order, so by the time bundle i is needed, the bundles it
        // depends on have already been asked for.
        for (int i = 0; i < kBundles; ++i)
            for (int a = 0; a < kAssetsPerBundle; ++a) {
                const auto asset = manager.LoadAsset<Engine::TextAsset>(kGroup, AssetKey(i, a));
                if (!asset) {
                    state.SkipWithError("asset missing");
                    return;
                }
                bytes += asset->GetBytes().size();
                loaded.push_back(asset);
            }
        // Taken before the release below, so unloading and the leak checks are not timed.
        state.SetIterationTime(BenchSupport::SecondsSince(start));

        // The order matters: first the group is released, then unused assets are dropped, and only
        // then are leftovers counted. Counting earlier would report assets merely waiting for
        // clean-up.
        manager.UnloadAssetBundleByGroup(kGroup, true, false, 0);
        Engine::AssetStore::Instance().UnloadUnusedAssets();
        leakedBundles += static_cast<int64_t>(Engine::AssetBundle::GetAllLoadedAssetBundles().size());
        for (const auto& asset : loaded) leakedAssets += !asset.expired();
        // Counts bundles whose reference count is not back at zero, not the references themselves:
        // a bundle left at 3 adds 1.
        for (int i = 0; i < kBundles; ++i)
            countsLeft += manager.GetAssetBundleInfo(BundleName(i))->m_ReferencedCount != 0;
    }
    state.SetItemsProcessed(state.iterations() * kBundles * kAssetsPerBundle);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // These are only reported; a non-zero value does not stop the benchmark or mark it as failed.
    state.counters["leaked_bundles"] = static_cast<double>(leakedBundles);
    state.counters["leaked_assets"] = static_cast<double>(leakedAssets);
    state.counters["counts_left"] = static_cast<double>(countsLeft);
}

// MinTime asks for enough iterations to fill about two seconds of the manually reported time, so
// the untimed release does not count towards it.
BENCHMARK(BM_LibzipEntries)
    ->Name("LibzipEntries")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ResourceManagerLoad)
    ->Name("ResourceManagerLoad")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The names must stay the same as those given to Name() in the registrations above.
    BenchSupport::RatioReporter reporter("ResourceManagerLoad", "LibzipEntries");
    return BenchSupport::RunBenchmarks(argc, argv, &reporter) ? 0 : 1;
}
