// Frames of a level as a player sees them: the game binary in a window on $DISPLAY (Xvfb and
// Mesa's software renderer here), the autopilot driving with shadows, sky and particles on,
// timed by the game's own --frame-stats: from frame start to the end of the buffer swap after
// glFinish. Arguments: level, window width and height, render scale in hundredths.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// "NAME = VALUE" lines of the game's output.
std::map<std::string, double> readFigures(const std::string& path) {
    std::map<std::string, double> figures;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find(" = "); eq != std::string::npos)
            figures[line.substr(0, eq)] = std::atof(line.c_str() + eq + 3);
    return figures;
}

double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

void LevelFrames_Window(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "cargovane";
    const std::string out = "/tmp/cv_render_frame_" + std::to_string(getpid()) + ".txt";
    const std::string level = std::to_string(state.range(0));
    const std::string screen = std::to_string(state.range(1)) + "x" + std::to_string(state.range(2));
    const std::string scale = std::to_string(static_cast<double>(state.range(3)) / 100);
    double p99 = 0, median = 0, load = 0;
    for (auto _ : state) {
        load = loadAverage();
        const std::string command =
            "'" + game.string() + "' --scene LEVEL" + level + " --set selectlevel.qvcurrentlevel=" + level +
            " --autopilot --frames 900 --frame-stats --prefs :memory: --log /dev/null --screen " + screen +
            " --render-scale " + scale + " >'" + out + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        const auto figures = readFigures(out);
        if (!figures.count("frame.p99_swap_ms")) {
            state.SkipWithError("no frame figures from the game");
            break;
        }
        p99 = figures.at("frame.p99_swap_ms");
        median = figures.at("frame.median_swap_ms");
        state.SetIterationTime(median / 1000);
    }
    std::remove(out.c_str());
    state.counters["p99_swap_ms"] = p99;
    state.counters["median_swap_ms"] = median;
    state.counters["load_average"] = load;
}
BENCHMARK(LevelFrames_Window)
    ->ArgNames({"level", "w", "h", "scale"})
    ->Args({15, 1280, 800, 100})  // the heaviest level to draw
    ->Args({5, 1280, 800, 100})
    ->Args({15, 1920, 1080, 100})
    ->Args({15, 1920, 1080, 75})
    ->Args({15, 1920, 1080, 50})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
