// Four threads log 1,000,000 INFO records each: the framework's Log into
// game.log against spdlog's asynchronous file logger writing the same
// records in the same run. Each run ends when the last record is on disk;
// game.log is then read back and every thread's records checked, all there
// and in order. Prints the throughput ratio at the end.
#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "framework/log/Log.h"
#include "framework/log/RollingFileAppender.h"

namespace {

namespace fs = std::filesystem;
using namespace TesselFramework;

constexpr int kThreads = 4;
constexpr int kPerThread = 1000000;
constexpr const char* kFormat = "worker {0} record {1} payload {2}";
constexpr const char* kPayload = "the quick brown fox";

std::vector<double> g_tesselRates;
std::map<int64_t, std::vector<double>> g_spdlogRates;  // by queue size
bool g_failed = false;

size_t Digits(int n) {
    return std::to_string(n).size();
}

// Bytes of game.log once every record is written: time, "#INFO#", text, "\n".
uint64_t ExpectedBytes() {
    uint64_t total = 0;
    const size_t fixed = 23 + 6 + std::string("worker  record  payload ").size() + std::strlen(kPayload) + 1;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) total += fixed + Digits(t) + Digits(i);
    return total;
}

// Every thread's records present, once, in the order that thread logged them.
std::string CheckGameLog(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int> next(kThreads, 0);
    std::string line;
    const std::string marker = "#INFO#worker ";
    while (std::getline(in, line)) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) return "unexpected line: " + line;
        int t = -1, i = -1;
        if (std::sscanf(line.c_str() + at + marker.size(), "%d record %d", &t, &i) != 2 || t < 0 ||
            t >= kThreads)
            return "unreadable line: " + line;
        if (i != next[t])
            return "thread " + std::to_string(t) + ": record " + std::to_string(i) + " where " +
                   std::to_string(next[t]) + " was due";
        next[t]++;
    }
    for (int t = 0; t < kThreads; ++t)
        if (next[t] != kPerThread)
            return "thread " + std::to_string(t) + " wrote " + std::to_string(next[t]) + " records";
    return {};
}

template <class LogOne>
void Produce(LogOne logOne) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&logOne, t] {
            for (int i = 0; i < kPerThread; ++i) logOne(t, i);
        });
    for (auto& th : threads) th.join();
}

double Rate(double seconds) {
    return kThreads * static_cast<double>(kPerThread) / seconds;
}

void BM_TesselLog(benchmark::State& state) {
    const BenchSupport::TempFolder scratch("log-bench");
    Engine::Engine engine(Engine::EngineConfig{scratch.Path().string(), scratch.Path().string()});
    const uint64_t expected = ExpectedBytes();
    for (auto _ : state) {
        auto appender = RollingFileAppender::Create();
        appender->SetMaxFileSize(int64_t{1} << 40);  // one file for the whole run, as spdlog writes it
        Log log(appender);
        log.SetLogConsole(false);
        const fs::path file = appender->GetFilePath();

        const auto start = std::chrono::steady_clock::now();
        Produce([&log](int t, int i) { log.infoFormat(kFormat, t, i, kPayload); });
        while (fs::file_size(file) < expected) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_tesselRates.push_back(Rate(seconds));

        appender->Close();
        if (const std::string fault = CheckGameLog(file); !fault.empty()) {
            g_failed = true;
            state.SkipWithError(fault.c_str());
            break;
        }
    }
}

// The argument is the queue size: spdlog's default, and a larger one.
void BM_SpdlogAsync(benchmark::State& state) {
    const BenchSupport::TempFolder scratch("log-bench");
    const std::string file = (scratch.Path() / "spdlog.log").string();
    for (auto _ : state) {
        spdlog::init_thread_pool(static_cast<size_t>(state.range(0)), 1);
        auto logger = spdlog::basic_logger_mt<spdlog::async_factory>("bench", file, true);
        logger->set_pattern("%Y-%m-%d %I:%M:%S,%e#%l#%v");

        const auto start = std::chrono::steady_clock::now();
        Produce([&logger](int t, int i) { logger->info("worker {} record {} payload {}", t, i, kPayload); });
        logger.reset();
        spdlog::shutdown();  // drains the queue and closes the file
        const double seconds = BenchSupport::SecondsSince(start);
        state.SetIterationTime(seconds);
        g_spdlogRates[state.range(0)].push_back(Rate(seconds));
    }
}

BENCHMARK(BM_SpdlogAsync)
    ->Name("SpdlogAsyncFile")
    ->Arg(spdlog::details::default_async_q_size)
    ->Arg(262144)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TesselLog)->Name("TesselLog")->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunBenchmarks(argc, argv)) return 1;
    using BenchSupport::Median;
    const double ours = Median(g_tesselRates);
    for (const auto& [queue, rates] : g_spdlogRates)
        std::printf("records/s (median): TesselLog %.0f, spdlog async (queue %lld) %.0f, ratio %.2f\n", ours,
                    static_cast<long long>(queue), Median(rates), ours / Median(rates));
    return g_failed ? 1 : 0;
}
