// Binding overhead against hand-written Lua C API code doing the same work:
// a bound method called from a Lua loop vs a raw lua_CFunction, and
// ScriptFunction::Call (the per-frame call into scripts) vs a raw lua_pcall.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

constexpr int kLoop = 1000000;

struct Adder {
    double total = 0;
    double Add(double n) { return total += n; }
    double Total() const { return total; }
};

// The Lua loop both method benchmarks run; `o` is a bound Adder or a raw one.
constexpr const char kLoopScript[] = "function loop(o, n) for i = 1, n do o:Add(1) end end";

void BoundMethod(benchmark::State& bench) {
    TesselLua::ScriptState state;
    TesselLua::Bind<Adder>(state, "Bench.Adder")
        .Constructor<>()
        .Method("Add", &Adder::Add)
        .Property("Total", &Adder::Total);
    state.DoString(kLoopScript, "bench.lua");
    state.DoString("adder = Bench.Adder.New()", "bench.lua");
    lua_State* L = state.L();
    for (auto _ : bench) {
        lua_getglobal(L, "loop");
        lua_getglobal(L, "adder");
        lua_pushinteger(L, kLoop);
        if (lua_pcall(L, 2, 0, 0) != 0) bench.SkipWithError(lua_tostring(L, -1));
    }
    bench.SetItemsProcessed(bench.iterations() * kLoop);
}

int RawAdd(lua_State* L) {
    auto* adder = *static_cast<Adder**>(lua_touserdata(L, 1));
    lua_pushnumber(L, adder->Add(lua_tonumber(L, 2)));
    return 1;
}

void RawMethod(benchmark::State& bench) {
    TesselLua::ScriptState state;
    lua_State* L = state.L();
    state.DoString(kLoopScript, "bench.lua");
    Adder adder;
    *static_cast<Adder**>(lua_newuserdata(L, sizeof(Adder*))) = &adder;
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, RawAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "adder");
    for (auto _ : bench) {
        lua_getglobal(L, "loop");
        lua_getglobal(L, "adder");
        lua_pushinteger(L, kLoop);
        if (lua_pcall(L, 2, 0, 0) != 0) bench.SkipWithError(lua_tostring(L, -1));
    }
    bench.SetItemsProcessed(bench.iterations() * kLoop);
}

constexpr const char kFrameScript[] = "sum = 0 function onFrame(dt, frame) sum = sum + dt end";

void ScriptFunctionCall(benchmark::State& bench) {
    TesselLua::ScriptState state;
    state.DoString(kFrameScript, "bench.lua");
    TesselLua::ScriptFunction onFrame = state.GetFunction("onFrame");
    int frame = 0;
    for (auto _ : bench) onFrame.Call(0.016, ++frame);
}

void RawPcall(benchmark::State& bench) {
    TesselLua::ScriptState state;
    state.DoString(kFrameScript, "bench.lua");
    lua_State* L = state.L();
    lua_getglobal(L, "onFrame");
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    int frame = 0;
    for (auto _ : bench) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, 0.016);
        lua_pushinteger(L, ++frame);
        if (lua_pcall(L, 2, 0, 0) != 0) bench.SkipWithError(lua_tostring(L, -1));
    }
}

// Repeated, and compared by their fastest repetition: the least disturbed
// measure of each on a shared machine.
BENCHMARK(BoundMethod)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(RawMethod)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(ScriptFunctionCall)->Repetitions(7);
BENCHMARK(RawPcall)->Repetitions(7);

// Prints each binding/baseline ratio (of the fastest repetitions) after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedCPUTime();
            if (!m_times.count(name) || time < m_times[name]) m_times[name] = time;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("BoundMethod", "RawMethod", 2.0);
        Ratio("ScriptFunctionCall", "RawPcall", 1.3);
    }

private:
    void Ratio(const std::string& subject, const std::string& baseline, double target) {
        if (!m_times.count(subject) || !m_times.count(baseline)) return;
        std::printf("%s / %s = %.2f (target at most %.1f)\n", subject.c_str(), baseline.c_str(),
                    m_times[subject] / m_times[baseline], target);
    }
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the subjects and their baselines alternate, so that a
    // busy spell on the machine does not land on one side only.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
