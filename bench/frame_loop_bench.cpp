// The engine's frame over 10,000 behaviours against a plain loop making the
// same virtual calls (Update, LateUpdate, OnGUI) on the same components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

// Must stay a multiple of 10, because World creates kComponents / 10 objects with ten components
// each: 1,000 objects here.
constexpr int kComponents = 10000;

class Counter : public Engine::Component {
public:
    void Update() override { ++value; }
    void LateUpdate() override { ++value; }
    void OnGUI() override { ++value; }
    long value = 0;
};

struct World {
    World() {
        // The raw pointer is taken before the move, since c is empty once the engine has been
        // given the clock.
        auto c = std::make_unique<Engine::ManualClock>();
        clock = c.get();
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{}, std::move(c));
        engine->SetFixedDeltaTime(1e9);  // no fixed steps: measure the frame passes
        for (int i = 0; i < kComponents / 10; ++i) {
            auto* obj = engine->CreateSceneObject("o");
            for (int k = 0; k < 10; ++k) components.push_back(obj->AddComponent<Counter>());
        }
        clock->Advance(0.016);
        engine->Frame();  // first frame runs Start
    }
    // Not owned: the clock was moved into the engine, so this pointer is good only while the
    // engine keeps it.
    Engine::ManualClock* clock;
    std::unique_ptr<Engine::Engine> engine;
    std::vector<Engine::Component*> components;
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.clock->Advance(0.016);
        world.engine->Frame();
    }
    // An item is one component per frame, not one call, so each item stands for three virtual
    // calls in both benchmarks.
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineFrame);

void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (auto* c : world.components) c->Update();
        for (auto* c : world.components) c->LateUpdate();
        for (auto* c : world.components) c->OnGUI();
        // Makes the compiler assume the counters are read here, so it cannot fold the increments
        // of several iterations into one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
