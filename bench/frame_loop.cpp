// One frame of a scene with 1000 objects, one behaviour each: the cost of the frame loop
// itself, and proof that a steady-state frame allocates nothing.
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace {

// A behaviour with a little work in each hook, as a game script has.
struct Spinner : cv::Behaviour {
    float angle = 0;
    void onUpdate() override {
        angle += 90 * engine().clock().deltaTime();
        transform().setLocalRotation(cv::angleAxis(angle, {0, 1, 0}));
    }
    void onFixedUpdate() override { transform().translate({0, 0, 0.001f}); }
};

void buildScene(cv::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        cv::GameObject& o = engine.world().createObject("spinner" + std::to_string(i));
        o.addComponent<Spinner>();
    }
}

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    cv::Engine engine;
    buildScene(engine, 1000);
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0f / 60.0f);  // warm up: starts run, storage settles
    const long before = alloc_counter::count.load();
    long frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(alloc_counter::count.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
