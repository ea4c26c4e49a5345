// Unpacking a 2,000-file archive made by Info-ZIP `zip`: ZipFile::Run
// against the `unzip -qq` command on the same archive. Each iteration
// unpacks into a fresh folder; only the unpacking is timed (for `unzip`
// that includes starting the process). The ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "framework/io/ZipFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;

// A scratch folder holding the archive, removed at exit.
struct Fixture {
    BenchSupport::TempFolder scratch{"zipbench"};
    fs::path root = scratch.Path();
    fs::path archive = root / "assets.zip";

    Fixture() {
        const fs::path src = root / "src";
        BenchSupport::NoiseText noise;
        for (int folder = 0; folder < kFolders; ++folder) {
            const fs::path dir = src / ("folder" + std::to_string(folder));
            fs::create_directories(dir);
            for (int file = 0; file < kFilesPerFolder; ++file) {
                // 200 to 8,000 bytes, like small game assets.
                const std::string bytes = noise.Text(noise.Size(200, 7800));
                std::ofstream(dir / ("file" + std::to_string(file) + ".txt"), std::ios::binary) << bytes;
            }
        }
        const std::string command = "cd '" + src.string() + "' && zip -q -r '" + archive.string() + "' .";
        if (std::system(command.c_str()) != 0) {
            std::fputs("zip failed; is Info-ZIP installed?\n", stderr);
            std::abort();
        }
    }
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

// Times `unpack(folder)` per iteration, each into a fresh folder.
template <class Unpack>
void TimeUnpacking(benchmark::State& state, Unpack unpack) {
    const fs::path output = Shared().root / "out";
    for (auto _ : state) {
        fs::remove_all(output);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = unpack(output);
        const auto stop = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("unpacking failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}

void BM_UnzipCommand(benchmark::State& state) {
    TimeUnpacking(state, [](const fs::path& output) {
        const std::string command =
            "unzip -qq '" + Shared().archive.string() + "' -d '" + output.string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    });
}

void BM_ZipFileRun(benchmark::State& state) {
    TimeUnpacking(state, [](const fs::path& output) {
        TesselFramework::ZipFile zip(Shared().archive.string(), output.string(), nullptr);
        zip.Run();
        return zip.Status() == 1 && zip.TotalFileNum() == kFolders * (kFilesPerFolder + 1);
    });
}

BENCHMARK(BM_UnzipCommand)
    ->Name("UnzipCommand")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ZipFileRun)->Name("ZipFileRun")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::RatioReporter reporter("ZipFileRun", "UnzipCommand");
    return BenchSupport::RunBenchmarks(argc, argv, &reporter) ? 0 : 1;
}
