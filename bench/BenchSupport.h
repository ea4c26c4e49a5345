#pragma once
// What the benchmark programs share. Header-only: each bench .cpp is a
// program of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace BenchSupport {

// A fresh folder under the temp dir, removed with its contents at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tessel-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Reproducible text with some noise, like small game data files.
class NoiseText {
public:
    // A size in [min, min + span).
    std::size_t Size(std::size_t min, std::size_t span) { return min + (Next() >> 8) % span; }
    std::string Text(std::size_t size) {
        std::string text;
        while (text.size() < size) {
            const unsigned n = Next();
            text += "key" + std::to_string(n % 5000) + " = value" + std::to_string((n >> 12) % 997) +
                    static_cast<char>('a' + (n >> 20) % 26) + "\n";
        }
        text.resize(size);
        return text;
    }

private:
    unsigned Next() { return m_seed = m_seed * 1103515245u + 12345u; }
    unsigned m_seed = 1;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The console report, then the subject's time over its baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string subject, std::string baseline)
        : m_subject(std::move(subject)), m_baseline(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = m_times.find(m_subject);
        const auto theirs = m_times.find(m_baseline);
        if (ours != m_times.end() && theirs != m_times.end())
            std::printf("%s / %s: %.2fx\n", m_subject.c_str(), m_baseline.c_str(),
                        ours->second / theirs->second);
    }

private:
    const std::string m_subject;
    const std::string m_baseline;
    std::map<std::string, double> m_times;
};

// Runs the benchmarks the command line selects through `reporter` (the
// console's when null); false when the command line has unknown arguments.
inline bool RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace BenchSupport
