#include "app/window.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "app/dump.h"
#include "app/frame_pace.h"
#include "app/frame_stats.h"
#include "app/game_setup.h"
#include "app/scenario.h"
#include "app/window_keeper.h"
#include "autopilot/autopilot.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/gl/window_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Start-up is timed from the start of the process (its libraries already loaded).
const Clock::time_point kProcessStart = Clock::now();

// A long stall (a window drag, a debugger) must not throw the game far ahead.
constexpr float kMaxFrameSeconds = 0.1f;

// A log that has grown past this is moved aside to NAME.1 (replacing the one before) when a
// game starts; a game still writing to it goes on writing to the moved file.
constexpr std::uintmax_t kLogKeptBytes = 4 << 20;

// In a window the game's log goes to a file (each game adds to it), and the terminal shows
// its warnings and errors; a file that cannot be made leaves the whole log on the terminal.
void openWindowLog(const Options& options) {
    cv::Log::warningsToTerminal(true);
    if (options.logFile) return;  // the game set-up opens the one asked for
    const std::string path = windowLogPath();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLogKeptBytes) std::filesystem::rename(path, path + ".1", error);
    if (!cv::Log::openFile(path, false))
        std::cerr << "cargovane: cannot write the log file " << path << "; logging here\n";
}

}  // namespace

bool displayAvailable() {
#ifdef __linux__
    // No display server named and no driver asked for: there is nothing to connect to, and asking
    // SDL anyway lets the display libraries print complaints of their own before ours.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) return false;
#endif
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a display SDL falls back to drivers that show nothing; they do not count.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool shown = started && cv::GlWindow::showsWindows(driver);
    // A display that shows windows stays connected for the window that follows (connecting
    // again cost tens of milliseconds of start-up).
    if (!shown) SDL_Quit();
    return shown;
}

int runWindowed(const Options& options) {
    const Clock::time_point start = Clock::now();
    std::vector<ScenarioCommand> commands;
    std::string error;
    if (options.inputFile && !loadScenario(*options.inputFile, commands, error)) return badInput(error);
    cv::GlWindow::Settings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.fullscreen = options.fullscreen;
    std::optional<WindowKeeper> keeper;
    if (!options.screenGiven && !options.fullscreen) keeper.emplace(settings);
    auto window = cv::GlWindow::open(settings, error);
    if (!window) return badInput(error);
    openWindowLog(options);
    cv::Engine engine;
    if (const int status = setUpGame(engine, options)) return status;
    if (keeper) keeper->report();
    const TruckPose& truckPose = engine.addSystem(std::make_unique<TruckPose>(engine));
    cv::WindowRenderer* renderer = engine.system<cv::WindowRenderer>();
    ScenarioPlayer* player = nullptr;
    if (options.inputFile)
        player = &engine.addSystem(std::make_unique<ScenarioPlayer>(
            engine, std::move(commands), options.fps, *options.inputFile,
            // The window itself takes the size; the game hears of it as of any other resize.
            [handle = window->handle()](int width, int height) { SDL_SetWindowSize(handle, width, height); }));
    // In a window the autopilot leaves the result screen open for the player.
    if (options.autopilot)
        engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{false, options.laps}));
    const LogicClock& logic = engine.addSystem(std::make_unique<LogicClock>());
    // A scenario's times are frame times, so it plays as it does headless: each frame is a
    // fixed 1 / fps of game time, shown at the pace of the window.
    const std::optional<float> fixedFrame =
        options.inputFile ? std::optional<float>(static_cast<float>(1.0 / options.fps)) : std::nullopt;
    const auto scenarioFrame =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1.0 / options.fps));

    // A screenshot with neither a frame count nor a time is of the first frame.
    const long frames = options.frames ? *options.frames : options.screenshot && !options.seconds ? 1 : -1;
    FrameStats stats;
    double firstFrameMs = 0;
    std::string shownScene;
    Clock::time_point last = start;
    for (long f = 0; (frames < 0 || f < frames) && !engine.quitRequested(); ++f) {
        const Clock::time_point frameStart = Clock::now();
        const float realSeconds =
            fixedFrame ? *fixedFrame
            : f == 0   ? 1 / 60.0f
                       : std::clamp(std::chrono::duration<float>(frameStart - last).count(), 0.0f, kMaxFrameSeconds);
        last = frameStart;
        // The scene this frame draws (a change asked for during the frame shows in the next one).
        const bool sceneChanged = engine.world().sceneName() != shownScene;
        if (sceneChanged) shownScene = engine.world().sceneName();
        engine.runFrame(realSeconds);
        if (keeper) keeper->follow(*window);
        const bool lastFrame = f + 1 == frames || engine.quitRequested() ||
                               (options.seconds && millisecondsBetween(start, Clock::now()) >= *options.seconds * 1000);
        if (lastFrame && options.screenshot && (!renderer || !renderer->writeScreenshot(*options.screenshot)))
            return writeFailed("the screenshot " + *options.screenshot);
        window->swap();
        if (options.frameStats && renderer) {
            // Software renderers do much of their work in the swap; glFinish waits for all of it.
            glFinish();
            stats.add(millisecondsBetween(frameStart, renderer->lastSubmitted()),
                      millisecondsBetween(frameStart, Clock::now()), millisecondsBetween(frameStart, logic.end()));
        }
        if (f == 0) {
            firstFrameMs = millisecondsBetween(kProcessStart, Clock::now());
            cv::Log::info("first frame drawn " + std::to_string(std::lround(firstFrameMs)) + " ms after the start");
        }
        if (sceneChanged)
            cv::Log::info("scene \"" + shownScene + "\" first drawn " +
                          std::to_string(std::lround(millisecondsBetween(kProcessStart, Clock::now()))) +
                          " ms after the start");
        // Shown at the scenario's frame rate, else at the display's (which may change as the window moves).
        const std::chrono::nanoseconds period = fixedFrame ? scenarioFrame : refreshPeriod(window->handle());
        std::this_thread::sleep_until(frameStart + leastFrameTime(period, window->vsync()));
        if (lastFrame) break;
    }

    if (keeper) keeper->keep();
    if (options.dump) printDump(engine, std::cout, truckPose);
    if (options.frameStats) {
        stats.print(std::cout);
        std::cout << std::fixed << std::setprecision(1) << "startup.first_frame_ms = " << firstFrameMs << '\n';
    }
    return outputStatus(expectationStatus(player));
}
