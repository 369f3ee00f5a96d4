// Start-up of the game as a player starts it: from nothing to the first frame of the hub
// (the start scene's advert timer opens it at once). Headless in this process (the first
// start of the process reads every picture; later ones find them cached), and in a window
// when a display is there: the game binary itself, timed by its own line for the hub's first
// drawn frame (from the start of the process).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "state/shared_context.h"

namespace {

// Seconds from an empty engine to the end of the hub's first frame.
double startToHub() {
    const auto start = std::chrono::steady_clock::now();
    sharedcontext::reset();
    cv::Engine engine;
    Options options;
    options.headless = true;
    options.contentDir = CV_CONTENT_DIR;
    options.prefsPath = ":memory:";
    if (setUpGame(engine, options) != 0) return 0;
    engine.runFrame(1 / 60.0f);  // the start scene: its advert timer asks for the hub
    engine.runFrame(1 / 60.0f);  // the hub's first frame
    if (engine.world().sceneName() != "hub") cv::Log::error("start-up did not reach the hub");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first start of a process, with nothing cached yet.
void StartupToHubFirstFrame_HeadlessCold(benchmark::State& state) {
    cv::Log::setEcho(false);
    for (auto _ : state) state.SetIterationTime(startToHub());
}
BENCHMARK(StartupToHubFirstFrame_HeadlessCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void StartupToHubFirstFrame_Headless(benchmark::State& state) {
    cv::Log::setEcho(false);
    for (auto _ : state) state.SetIterationTime(startToHub());
}
BENCHMARK(StartupToHubFirstFrame_Headless)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game binary beside this program's folder, started in a window on $DISPLAY.
void StartupToHubFirstDrawnFrame_Window(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "cargovane";
    const std::string log = "/tmp/cv_startup_" + std::to_string(getpid()) + ".log";
    for (auto _ : state) {
        const std::string command =
            "'" + game.string() + "' --prefs :memory: --frames 2 --log '" + log + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const std::string line = "scene \"hub\" first drawn ";
        const size_t at = s.find(line);
        if (at == std::string::npos) {
            state.SkipWithError("no drawn frame of the hub in the log");
            return;
        }
        state.SetIterationTime(std::atof(s.c_str() + at + line.size()) / 1000.0);
    }
    std::remove(log.c_str());
}
BENCHMARK(StartupToHubFirstDrawnFrame_Window)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
