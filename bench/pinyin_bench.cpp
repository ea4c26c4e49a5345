// Pinyin conversion of every GB2312 hanzi: the indexed ConvertHzToPz_Gb2312
// against the row-by-row scan it replaces (ConvertHzToPz_Gb2312Linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/io/ConvertHzToPz_Gb2312.h"
#include "framework/io/ConvertHzToPz_Gb2312Linear.h"
#include "framework/io/Gb2312Encoding.h"

namespace {

using namespace TesselFramework;

// Built and checked once, on the first call, and shared by both benchmarks.
const std::string& AllHanzi() {
    static const std::string text = [] {
        Gb2312Encoding gb2312;
        std::string all;
        // 72 lead bytes times 94 trail bytes give 6,768 codes. GB2312 assigns 6,763 of them to
        // hanzi, the item count used below; the last five of row 0xD7 are unassigned.
        for (int lead = 0xB0; lead <= 0xF7; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                // There is no terminating zero, so the length 2 is passed along explicitly.
                const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
                all += gb2312.Decode({code, 2});
            }
        }
        // Both forms must agree before their speed means anything.
        if (ConvertHzToPz_Gb2312::Convert(all) != ConvertHzToPz_Gb2312Linear::Convert(all)) {
            std::fputs("indexed and linear conversions differ\n", stderr);
            std::abort();
        }
        return all;
    }();
    return text;
}

// The converter is a template argument, so both benchmarks share this body and call their function
// directly.
template <auto Convert>
void BM_ConvertAllHanzi(benchmark::State& state) {
    // Fetched before the loop, so building the text is not timed.
    const std::string& text = AllHanzi();
    for (auto _ : state) benchmark::DoNotOptimize(Convert(text));
    state.SetItemsProcessed(state.iterations() * 6763);
}

BENCHMARK(BM_ConvertAllHanzi<ConvertHzToPz_Gb2312Linear::Convert>)
    ->Name("LinearScan")
    ->Unit(benchmark::kMillisecond);
// Reported in microseconds while LinearScan is in milliseconds; allow for the factor of 1,000 when
// comparing.
BENCHMARK(BM_ConvertAllHanzi<ConvertHzToPz_Gb2312::Convert>)->Name("Indexed")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
