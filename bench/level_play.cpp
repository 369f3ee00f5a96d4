// Levels played headless as the runner plays them: level 1 with set-up, scene load and the
// careful drive of tests/scenarios/level1_careful_drive.scenario to the destination, and all
// fifteen levels driven by the autopilot, each with its set-up, against real time; and one
// steady-state driving frame, of level 1 and of every level under the autopilot.
#include <benchmark/benchmark.h>

#include <chrono>

#include "support/alloc_counter.h"

#include "app/game_setup.h"
#include "app/scenario.h"
#include "autopilot/autopilot.h"
#include "engine/core/log.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"
#include "truck/JControlledCar.h"

namespace {

// The scenario is found relative to the content directory, so the tests folder must stay beside
// it.
const std::string kScenario = std::string(CV_CONTENT_DIR) + "/../tests/scenarios/level1_careful_drive.scenario";

// The settings in sets pin the level's set-up for the scripted drive; level() below leaves them
// out.
Options levelOne() {
    Options o;
    o.headless = true;
    o.contentDir = CV_CONTENT_DIR;
    o.scene = "LEVEL1";
    o.prefsPath = ":memory:";
    o.sets = {{"selectlevel.goodscount", "3"}, {"selectlevel.qvmaxtime", "120"}};
    return o;
}

// Plays the scenario until it quits; returns the game seconds played.
double playLevelOne() {
    // The benchmark calls this repeatedly in one process, so shared state is reset for each run.
    sharedcontext::reset();
    cv::Engine engine;
    std::string error;
    std::vector<ScenarioCommand> commands;
    if (!loadScenario(kScenario, commands, error)) {
        // A failure is logged and returned as 0 game seconds; the caller still adds the wall time
        // spent on it.
        cv::Log::error(error);
        return 0;
    }
    if (setUpGame(engine, levelOne()) != 0) return 0;
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "bench"));
    long frames = 0;
    // The cap of 3600 frames, 60 s of game time, ends the run even if the scenario never asks to
    // quit.
    while (!engine.quitRequested() && frames < 60 * 60) {
        engine.runFrame(1.0f / 60.0f);
        ++frames;
    }
    // Game time follows from the fixed step, not from a clock: 1800 frames count as 30 s.
    return static_cast<double>(frames) / 60.0;
}

void BM_Level1CarefulDriveStartUpIncluded(benchmark::State& state) {
    cv::Log::setEcho(false);
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gameSeconds += playLevelOne();
        // The engine is local to playLevelOne, so its teardown is inside the measured time as well
        // as its set-up.
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Above 1 means faster than real time: 30 game seconds played in 0.5 wall seconds give 60.
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_Level1CarefulDriveStartUpIncluded)->Unit(benchmark::kMillisecond);

void BM_Level1DrivingFrame(benchmark::State& state) {
    cv::Log::setEcho(false);
    sharedcontext::reset();
    cv::Engine engine;
    std::string error;
    std::vector<ScenarioCommand> commands;
    // A short script written inline gets the truck going, so this benchmark does not need the
    // scenario file.
    if (!parseScenario("at 0.5 tap 634 167\nat 1 tap-object GDrivee\n", "drive", commands, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (setUpGame(engine, levelOne()) != 0) {
        state.SkipWithError("the game cannot be set up (see the log)");
        return;
    }
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "drive"));
    // These 120 untimed frames cover 2 s of game time, which puts the script's last command, at 1,
    // behind the timed loop.
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    // The speed at the end shows whether the timed frames were of a moving truck or a standing
    // one.
    state.counters["push_speed"] = engine.world().findObjectOfType<JControlledCar>()->speed;
}
// The fixed count keeps the measured stretch the same in each run: 600 frames, or 10 s, following
// the 2 s warm-up.
BENCHMARK(BM_Level1DrivingFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

Options level(int n) {
    Options o;
    o.headless = true;
    o.contentDir = CV_CONTENT_DIR;
    o.scene = "LEVEL" + std::to_string(n);
    o.prefsPath = ":memory:";
    return o;
}

// Sets level n up with the autopilot; false when it cannot be set up.
bool setUpAutopilot(cv::Engine& engine, int n) {
    // Levels follow one another in the same process, so what the previous one left in the shared
    // context is cleared before set-up.
    sharedcontext::reset();
    if (setUpGame(engine, level(n)) != 0) return false;
    engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{true, 2}));
    return true;
}

void BM_AllLevelsAutopilotStartUpIncluded(benchmark::State& state) {
    cv::Log::setEcho(false);
    double gameSeconds = 0;
    double wallSeconds = 0;
    int completed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 1; n <= selectlevel::levelCount; ++n) {
            // Each level gets an engine of its own, destroyed at the end of the loop body and so
            // within the wall time.
            cv::Engine engine;
            if (!setUpAutopilot(engine, n)) {
                state.SkipWithError("a level cannot be set up (see the log)");
                return;
            }
            long frames = 0;
            // A level that never quits is given up after 24000 frames, 400 s of game time, and the
            // next one starts.
            while (!engine.quitRequested() && frames < 400 * 60) {
                engine.runFrame(1.0f / 60.0f);
                ++frames;
            }
            gameSeconds += static_cast<double>(frames) / 60.0;
            const std::string& scene = engine.world().sceneName();
            // The comparison adds 1 if the level ended in either scene; one stopped by the cap in
            // another scene adds 0.
            completed += scene == "levelcomplete" || scene == "Gamewin";
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    // The mean per pass over all levels: 45 completions in 3 iterations give 15.
    state.counters["levels_completed"] = completed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllLevelsAutopilotStartUpIncluded)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of level n 15 s into the autopilot's drive (the load on the bed), and its heap
// allocations, Bullet's counted as well.
void BM_AutopilotDrivingFrame(benchmark::State& state) {
    cv::Log::setEcho(false);
    cv::Engine engine;
    if (!setUpAutopilot(engine, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level cannot be set up (see the log)");
        return;
    }
    // Stops early if the game asks to quit; the timed loop below has no such check and runs its
    // full count.
    for (int i = 0; i < 15 * 60 && !engine.quitRequested(); ++i) engine.runFrame(1.0f / 60.0f);
    // Both counters are read after the warm-up, so allocations of set-up and the first 15 s stay
    // out of the figures.
    const long before = alloc_counter::count.load();
    const long bulletBefore = alloc_counter::bullet.load();
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    const double frames = static_cast<double>(state.iterations());
    // The difference is spread over the timed frames: 600 allocations in 300 frames give 2.
    state.counters["allocations_per_frame"] = static_cast<double>(alloc_counter::count.load() - before) / frames;
    state.counters["bullet_allocations_per_frame"] =
        static_cast<double>(alloc_counter::bullet.load() - bulletBefore) / frames;
    state.counters["objects"] = static_cast<double>(engine.world().objects().size());
}
// Registers one run per level, each timing 300 frames, the 5 s of game time after the warm-up.
BENCHMARK(BM_AutopilotDrivingFrame)
    ->DenseRange(1, selectlevel::levelCount)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
