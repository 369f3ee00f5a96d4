// A long play session: the truck selection's showroom and level 1 opened a thousand times in
// one engine, as a player going round and round would. The heap in use after the first rounds
// and after all of them gives the growth per level start, which should stay near zero.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "state/shared_context.h"

namespace {

size_t heapInUse() { return mallinfo2().uordblks; }

void BM_LevelStartsStayFlat(benchmark::State& state) {
    cv::Log::setEcho(false);
    sharedcontext::reset();
    cv::Engine engine;
    Options options;
    options.headless = true;
    options.contentDir = CV_CONTENT_DIR;
    options.scene = "TruckSelection";
    options.prefsPath = ":memory:";
    if (setUpGame(engine, options) != 0) {
        state.SkipWithError("the game cannot be set up (see the log)");
        return;
    }
    const auto round = [&] {
        for (const char* scene : {"TruckSelection", "LEVEL1"}) {
            if (!engine.scenes().load(scene)) return false;
            for (int f = 0; f < 2; ++f) engine.runFrame(1.0f / 60.0f);
        }
        return true;
    };
    for (int i = 0; i < 50; ++i)  // caches and pools fill first
        if (!round()) {
            state.SkipWithError("a scene does not load (see the log)");
            return;
        }
    cv::Log::clear();  // the log keeps its last lines; they are no growth of the game
    const size_t before = heapInUse();
    long starts = 0;
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("a scene does not load (see the log)");
            return;
        }
        ++starts;
    }
    const size_t logged = cv::Log::lines().size();
    cv::Log::clear();
    state.counters["heap_growth_bytes_per_level_start"] =
        static_cast<double>(static_cast<long long>(heapInUse()) - static_cast<long long>(before)) /
        static_cast<double>(2 * starts);
    state.counters["log_lines_per_level_start"] = static_cast<double>(logged) / static_cast<double>(2 * starts);
}
BENCHMARK(BM_LevelStartsStayFlat)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
