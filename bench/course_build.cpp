// Building each level from its course file: the scene load with its templates, the course's
// road, verges, lines, gate, ground and scenery (the files are parsed once, as in a run).
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"

namespace {

void BM_BuildLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string name = "LEVEL" + std::to_string(level);
    cv::Log::setEcho(false);
    registerGame();
    cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    cv::Engine engine;
    addEngineSystems(engine, true);
    selectlevel::armLevel(level);
    // The first load parses the files once.
    if (!engine.scenes().setContentDir(CV_CONTENT_DIR) || !engine.scenes().load(name)) {
        state.SkipWithError("the level cannot be loaded (see the log)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.scenes().load(name));
    state.counters["objects"] = static_cast<double>(engine.world().objects().size());
}
BENCHMARK(BM_BuildLevel)->DenseRange(1, selectlevel::levelCount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
