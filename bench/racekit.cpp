// The race kit on "racetrack": one frame (one physics step) with the player's car driving
// and its recorder fed, without ghosts and with ten ghosts replaying earlier stretches at
// once, and the frame with the car taken away, so that a ghost's share can be set against
// the player car's own step. Then one recorder sample and its heap use.
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"
#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "racekit/JFinish.h"
#include "racekit/JGhostCar.h"
#include "racekit/JRaceCar.h"
#include "racekit/JRecordRoute.h"
#include "racekit/JSpawnGhosts.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kMeasuredSteps = 1000;

// "racetrack" with its car circling for 30 s, then ghosts replaying 28 s long stretches.
struct Track {
    explicit Track(int ghosts, bool withCar) {
        cv::Log::setEcho(false);
        registerGame();
        addEngineSystems(engine, true);
        if (!engine.scenes().setContentDir(CV_CONTENT_DIR) || !engine.scenes().load("racetrack")) return;
        loaded = true;
        engine.world().findObjectOfType<JFinish>()->spawnGhosts = nullptr;  // only the ghosts below
        engine.input().setAxis("Vertical", 1);
        engine.input().setAxis("Horizontal", 0.12f);
        for (int i = 0; i < 1500; ++i) engine.runFrame(kStep);
        JRecordRoute* recorder = engine.world().findObjectOfType<JRecordRoute>();
        JSpawnGhosts* spawner = engine.world().findObjectOfType<JSpawnGhosts>();
        const int now = recorder->GetPos();
        for (int g = 0; g < ghosts; ++g) spawner->Spawn(now - 1450 + 10 * g, now + 1300);
        if (!withCar) engine.world().destroy(engine.world().findObjectOfType<JRaceCar>()->gameObject());
        engine.runFrame(kStep);  // ghosts start
    }
    cv::Engine engine;
    bool loaded = false;  // else the benchmark is skipped (the log says why)
};

void BM_RacetrackStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!track.loaded) return state.SkipWithError("racetrack cannot be loaded");
    for (auto _ : state) track.engine.runFrame(kStep);
    state.counters["ghosts"] = JGhostCar::alive(track.engine.world());
}
BENCHMARK(BM_RacetrackStep)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({0, 0})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

void BM_RecordRouteAdd(benchmark::State& state) {
    Track track(0, true);
    if (!track.loaded) return state.SkipWithError("racetrack cannot be loaded");
    JRecordRoute* recorder = track.engine.world().findObjectOfType<JRecordRoute>();
    const cv::GameObject& car = track.engine.world().findObjectOfType<JRaceCar>()->gameObject();
    const long before = alloc_counter::count.load() + alloc_counter::bullet.load();
    long adds = 0;
    for (auto _ : state) {
        recorder->Add(car, 1, -0.12f, 3);
        ++adds;
    }
    state.counters["allocs_per_add"] =
        static_cast<double>(alloc_counter::count.load() + alloc_counter::bullet.load() - before) /
        static_cast<double>(adds);
}
BENCHMARK(BM_RecordRouteAdd);

}  // namespace

BENCHMARK_MAIN();
