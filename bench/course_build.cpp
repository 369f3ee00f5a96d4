// Building LEVEL1 from its course file: the scene load with its templates, the course's road,
// verges, lines, gate, ground and scenery (the files are parsed once, as in a run).
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"

namespace {

void BM_BuildLevel1(benchmark::State& state) {
    cv::Log::setEcho(false);
    registerGame();
    cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    cv::Engine engine;
    addEngineSystems(engine, true);
    engine.scenes().setContentDir(CV_CONTENT_DIR);
    selectlevel::armLevel(1);
    engine.scenes().load("LEVEL1");  // parses the files once
    for (auto _ : state) benchmark::DoNotOptimize(engine.scenes().load("LEVEL1"));
    state.counters["objects"] = static_cast<double>(engine.world().objects().size());
}
BENCHMARK(BM_BuildLevel1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
