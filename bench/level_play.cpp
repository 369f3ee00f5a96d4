// Level 1 played headless as the runner plays it: set-up, scene load and the careful drive of
// tests/scenarios/level1_careful_drive.scenario to the destination, against real time; and one
// steady-state driving frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_setup.h"
#include "app/scenario.h"
#include "platform/core/log.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"
#include "truck/JControlledCar.h"

namespace {

const std::string kScenario = std::string(CV_CONTENT_DIR) + "/../tests/scenarios/level1_careful_drive.scenario";

Options levelOne() {
    Options o;
    o.headless = true;
    o.scene = "LEVEL1";
    o.prefsPath = ":memory:";
    o.sets = {{"selectlevel.goodscount", "3"}, {"selectlevel.qvmaxtime", "120"}};
    return o;
}

// Plays the scenario until it quits; returns the game seconds played.
double playLevelOne() {
    sharedcontext::reset();
    cv::Engine engine;
    std::string error;
    std::vector<ScenarioCommand> commands;
    if (!loadScenario(kScenario, commands, error)) {
        cv::Log::error(error);
        return 0;
    }
    if (setUpGame(engine, levelOne()) != 0) return 0;
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "bench"));
    long frames = 0;
    while (!engine.quitRequested() && frames < 60 * 60) {
        engine.runFrame(1.0f / 60.0f);
        ++frames;
    }
    return static_cast<double>(frames) / 60.0;
}

void BM_Level1CarefulDriveStartUpIncluded(benchmark::State& state) {
    cv::Log::setEcho(false);
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gameSeconds += playLevelOne();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_Level1CarefulDriveStartUpIncluded)->Unit(benchmark::kMillisecond);

void BM_Level1DrivingFrame(benchmark::State& state) {
    cv::Log::setEcho(false);
    sharedcontext::reset();
    cv::Engine engine;
    std::string error;
    std::vector<ScenarioCommand> commands;
    if (!parseScenario("at 0.5 tap 634 167\nat 1 tap-object GDrivee\n", "drive", commands, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (setUpGame(engine, levelOne()) != 0) {
        state.SkipWithError("the game cannot be set up (see the log)");
        return;
    }
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "drive"));
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    state.counters["push_speed"] = engine.world().findObjectOfType<JControlledCar>()->speed;
}
BENCHMARK(BM_Level1DrivingFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
