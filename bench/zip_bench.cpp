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
#include <map>
#include <string>
#include <vector>

#include "framework/io/ZipFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;

// A scratch folder holding the archive, removed at exit.
struct Fixture {
    fs::path root;
    fs::path archive;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tessel-zipbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        archive = root / "assets.zip";
        const fs::path src = root / "src";
        unsigned seed = 1;
        for (int folder = 0; folder < kFolders; ++folder) {
            const fs::path dir = src / ("folder" + std::to_string(folder));
            fs::create_directories(dir);
            for (int file = 0; file < kFilesPerFolder; ++file) {
                // 200 to 8,000 bytes, mostly text with some noise, like small game assets.
                seed = seed * 1103515245u + 12345u;
                const size_t size = 200 + (seed >> 8) % 7800;
                std::string bytes;
                while (bytes.size() < size) {
                    seed = seed * 1103515245u + 12345u;
                    bytes += "key" + std::to_string(seed % 5000) + " = value" +
                             std::to_string((seed >> 12) % 97) + static_cast<char>('a' + (seed >> 20) % 26) +
                             "\n";
                }
                bytes.resize(size);
                std::ofstream(dir / ("file" + std::to_string(file) + ".txt"), std::ios::binary) << bytes;
            }
        }
        const std::string command = "cd '" + src.string() + "' && zip -q -r '" + archive.string() + "' .";
        if (std::system(command.c_str()) != 0) {
            std::fputs("zip failed; is Info-ZIP installed?\n", stderr);
            std::abort();
        }
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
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

// The console report, then ZipFileRun's time over UnzipCommand's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = m_times.find("ZipFileRun");
        const auto theirs = m_times.find("UnzipCommand");
        if (ours != m_times.end() && theirs != m_times.end())
            std::printf("ZipFileRun / UnzipCommand: %.2fx\n", ours->second / theirs->second);
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
