// Downloads from a local nginx that the benchmark starts itself:
//  - one 200 MB file, HTTPDownLoad::Run against the `curl` command fetching
//    the same URL in the same run;
//  - 100 downloads of a 2 MB file at once through MultiThreadManager,
//    against one `curl --parallel` fetching the same 100 URLs.
// Every downloaded file is compared with its source byte for byte (outside
// the timing). Prints the time ratios at the end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/net/HTTPDownLoad.h"
#include "framework/services/MultiThreadManager.h"
#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/NginxPeer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kBigBytes = 200u * 1024 * 1024;
constexpr size_t kSmallBytes = 2u * 1024 * 1024;
constexpr int kParallel = 100;

// Set by Fail and turned into the exit code by main, so a bad download fails the whole program and
// not just its benchmark.
bool g_failed = false;
// Seconds per iteration, one entry for each timed run; main takes the medians.
std::vector<double> g_oursBig, g_curlBig, g_oursParallel, g_curlParallel;

// A file of `size` bytes that differ along its length, under nginx's root.
std::string ServeFile(NginxPeer& nginx, const std::string& name, size_t size) {
    // The file is written in blocks of 1 MiB, so even the 200 MB one needs little memory.
    std::vector<char> block(1 << 20);
    std::ofstream out(nginx.Root() / name, std::ios::binary);
    for (size_t written = 0, n = 0; written < size; ++n) {
        // n is the block number and shifts the pattern, so a block landing in the wrong place is
        // noticed: block 0 starts with 0, block 1 with 7, block 2 with 14. As 7 is odd, the first
        // byte repeats only after 256 blocks, and the big file has 200.
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31 + n * 7) & 0xFF);
        // Trims the last block when the size is not a whole number of MiB; with the two sizes used
        // here it cuts nothing.
        const size_t chunk = std::min(block.size(), size - written);
        out.write(block.data(), static_cast<std::streamsize>(chunk));
        written += chunk;
    }
    return nginx.Url("/" + name);
}

// A missing file or a different size counts as a mismatch before any content is read.
bool SameBytes(const fs::path& a, const fs::path& b) {
    if (!fs::exists(a) || !fs::exists(b) || fs::file_size(a) != fs::file_size(b)) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    // The last read comes up short and ends the loop, but its gcount bytes are still compared.
    // When the size is an exact multiple of the buffer, one more pass reads 0 bytes on both sides
    // and compares equal.
    while (x && y) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), static_cast<size_t>(x.gcount())) != 0)
            return false;
    }
    return true;
}

// Runs a program found through PATH, with no shell in between, and waits for it. Returns its exit
// code, or -1 if it could not be started or did not exit normally, for example when a signal ended
// it.
int RunCommand(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // posix_spawnp wants char* pointers; these point into the strings of argv, which outlive the
    // call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array has to end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// nginx has to be declared before the two URLs: members are initialised in this order, and
// ServeFile needs the server's root folder and address.
struct Server {
    Server()
        : big(ServeFile(nginx, "big.bin", kBigBytes)), small(ServeFile(nginx, "small.bin", kSmallBytes)) {}
    NginxPeer nginx;
    std::string big;
    std::string small;
};

// The server starts and both files are written on the first call, which each benchmark makes
// before its timed loop. Later benchmarks reuse the same server and files.
Server& Shared() {
    static Server server;
    return server;
}

// SkipWithError does not leave the benchmark function, so callers return right after it, written
// as "return Fail(...)".
void Fail(benchmark::State& state, const std::string& why) {
    g_failed = true;
    state.SkipWithError(why.c_str());
}

void BM_CurlCommand200MB(benchmark::State& state) {
    Server& server = Shared();
    ScratchDir out("http-bench-curl");
    const fs::path target = out.Path() / "big.bin";
    for (auto _ : state) {
        // Removes the previous iteration's file, so that a download which writes nothing cannot
        // pass the check with old content.
        fs::remove(target);
        const auto start = Clock::now();
        // The measured time includes starting the curl process and waiting for it to exit.
        const int rc = RunCommand({"curl", "-s", "-o", target.string(), server.big});
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_curlBig.push_back(seconds);
        if (rc != 0 || !SameBytes(target, server.nginx.Root() / "big.bin"))
            return Fail(state, "curl download differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigBytes));
}

void BM_HTTPDownLoad200MB(benchmark::State& state) {
    Server& server = Shared();
    ScratchDir out("http-bench-ours");
    const fs::path target = out.Path() / "big.bin";
    for (auto _ : state) {
        fs::remove(target);
        // Built anew for each iteration and before the clock starts, so only the download itself
        // is measured.
        auto download =
            std::make_shared<TesselFramework::HTTPDownLoad>(server.big, target.string(), 30000, nullptr);
        const auto start = Clock::now();
        // Called directly rather than through Start, so the status can be checked as soon as it
        // returns.
        download->Run();
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_oursBig.push_back(seconds);
        if (download->Status() != 1 || !SameBytes(target, server.nginx.Root() / "big.bin"))
            return Fail(state, "HTTPDownLoad differs: " + download->Error().value_or("no error"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigBytes));
}

void BM_CurlParallel100(benchmark::State& state) {
    Server& server = Shared();
    ScratchDir out("http-bench-curl100");
    for (auto _ : state) {
        std::vector<std::string> argv = {
            "curl", "-s", "--no-progress-meter", "--parallel", "--parallel-max", std::to_string(kParallel)};
        for (int i = 0; i < kParallel; ++i) {
            const fs::path target = out.Path() / ("f" + std::to_string(i));
            fs::remove(target);
            // Each URL gets its own -o, so the files are named f0 to f99, the names the check
            // below looks for.
            argv.insert(argv.end(), {"-o", target.string(), server.small});
        }
        const auto start = Clock::now();
        const int rc = RunCommand(argv);
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_curlParallel.push_back(seconds);
        // rc belongs to the whole command, so a non-zero value already fails at i = 0, without
        // comparing files.
        for (int i = 0; i < kParallel; ++i)
            if (rc != 0 ||
                !SameBytes(out.Path() / ("f" + std::to_string(i)), server.nginx.Root() / "small.bin"))
                return Fail(state, "a parallel curl download differs");
    }
}

void BM_HTTPDownLoad100AtOnce(benchmark::State& state) {
    Server& server = Shared();
    ScratchDir out("http-bench-ours100");
    // Declared after the scratch folder and therefore destroyed before it, so the folder outlasts
    // the engine that was given its path.
    Engine::Engine engine(Engine::EngineConfig{out.Path().string(), out.Path().string()});
    engine.CreateSceneObject("GameManager")->AddComponent<TesselFramework::MultiThreadManager>();
    for (auto _ : state) {
        std::vector<std::shared_ptr<TesselFramework::HTTPDownLoad>> downloads;
        for (int i = 0; i < kParallel; ++i) {
            const fs::path target = out.Path() / ("f" + std::to_string(i));
            fs::remove(target);
            downloads.push_back(std::make_shared<TesselFramework::HTTPDownLoad>(server.small, target.string(),
                                                                                30000, nullptr));
        }
        const auto start = Clock::now();
        // All 100 are started before the first frame runs.
        for (auto& d : downloads) d->Start();
        // Status 0 is taken as unfinished. Any other value ends the wait, so a failed download
        // cannot hang the loop; the check after the timing then accepts only 1.
        const auto finished = [&] {
            return std::all_of(downloads.begin(), downloads.end(), [](auto& d) { return d->Status() != 0; });
        };
        // No one else drives this engine, so its frames are run here while waiting. The 200
        // microsecond pause keeps the loop from spinning, at the cost of noticing the end up to
        // about one pause late, which counts in the measured time.
        while (!finished()) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_oursParallel.push_back(seconds);
        for (int i = 0; i < kParallel; ++i)
            if (downloads[i]->Status() != 1 ||
                !SameBytes(out.Path() / ("f" + std::to_string(i)), server.nginx.Root() / "small.bin"))
                return Fail(state, "download " + std::to_string(i) + " failed or differs");
    }
}

// UseManualTime reports the seconds given to SetIterationTime, which leaves the file comparison
// and clean-up out. The iteration count is fixed, so each median is taken over five runs.
BENCHMARK(BM_CurlCommand200MB)
    ->Name("CurlCommand200MB")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTTPDownLoad200MB)
    ->Name("HTTPDownLoad200MB")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlParallel100)
    ->Name("CurlParallel100")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTTPDownLoad100AtOnce)
    ->Name("HTTPDownLoad100AtOnce")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunBenchmarks(argc, argv)) return 1;
    using BenchSupport::Median;
    // A list stays empty when its benchmark was not run, for example through a command-line
    // filter, and then there is no ratio to print. A ratio below 1 means HTTPDownLoad took less
    // time than curl.
    if (!g_oursBig.empty() && !g_curlBig.empty())
        std::printf("200 MB download (median): HTTPDownLoad %.0f ms, curl %.0f ms, time ratio %.2f\n",
                    Median(g_oursBig) * 1000, Median(g_curlBig) * 1000,
                    Median(g_oursBig) / Median(g_curlBig));
    if (!g_oursParallel.empty() && !g_curlParallel.empty())
        std::printf(
            "100 downloads at once (median): HTTPDownLoad %.0f ms, curl --parallel %.0f ms, time ratio "
            "%.2f\n",
            Median(g_oursParallel) * 1000, Median(g_curlParallel) * 1000,
            Median(g_oursParallel) / Median(g_curlParallel));
    return g_failed ? 1 : 0;
}
