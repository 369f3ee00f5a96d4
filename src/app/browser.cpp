#include "app/browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/dump.h"
#include "app/frame_stats.h"
#include "app/game_setup.h"
#include "app/gui_dump.h"
#include "app/scenario.h"
#include "autopilot/autopilot.h"
#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/gl/window_renderer.h"
#include "state/shared_context.h"

namespace {

using Clock = std::chrono::steady_clock;

// A long stall (a tab in the background, a debugger) must not throw the game far ahead.
constexpr float kMaxFrameSeconds = 0.1f;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// What the page's game keeps between the browser's frame callbacks; it lives as long as the page.
struct BrowserRun {
    Options options;
    std::unique_ptr<cv::GlWindow> window;
    cv::Engine engine;
    const TruckPose* truckPose = nullptr;
    const LogicClock* logic = nullptr;
    ScenarioPlayer* player = nullptr;
    cv::WindowRenderer* renderer = nullptr;
    std::optional<float> fixedFrame;
    long frames = -1;  // -1: for as long as the page is open
    long frame = 0;
    double lastMs = 0;
    std::string shownScene;
    FrameStats stats;
};

BrowserRun* g_run = nullptr;

// What the page (web/shell.js) learns of the run.
EM_JS(void, pageProgressCommitted, (), {
    if (Module.cvSaveProgress) Module.cvSaveProgress();
});
EM_JS(void, pageRunning, (), { Module.cvRunning = true; });
EM_JS(void, pageFrameDone, (int frame), { Module.cvFrame = frame; });
EM_JS(void, pageSceneDrawn, (const char* name), {
    Module.cvScene = UTF8ToString(name);
    Module.cvSceneFrame = Module.cvFrame || 0;
});
EM_JS(void, pageFinished, (int status), {
    if (Module.cvFinished) Module.cvFinished(status);
});

void finish(BrowserRun& run) {
    emscripten_cancel_main_loop();
    if (run.options.dump) printDump(run.engine, std::cout, *run.truckPose);
    if (run.options.dumpGui) printGuiDump(run.engine, std::cout);
    if (run.options.frameStats) run.stats.print(std::cout);
    std::cout.flush();
    pageFinished(expectationStatus(run.player));
}

void runFrame(void* data) {
    BrowserRun& run = *static_cast<BrowserRun*>(data);
    const double nowMs = emscripten_get_now();
    const Clock::time_point frameStart = Clock::now();
    const float seconds = run.fixedFrame ? *run.fixedFrame
                          : run.frame == 0
                              ? 1 / 60.0f
                              : std::clamp(static_cast<float>((nowMs - run.lastMs) / 1000), 0.0f, kMaxFrameSeconds);
    run.lastMs = nowMs;
    // The scene this frame draws (a change asked for during the frame shows in the next one).
    const bool sceneChanged = run.engine.world().sceneName() != run.shownScene;
    if (sceneChanged) run.shownScene = run.engine.world().sceneName();
    run.engine.runFrame(seconds);
    if (run.options.frameStats && run.renderer)
        run.stats.add(millisecondsBetween(frameStart, run.renderer->lastSubmitted()),
                      millisecondsBetween(frameStart, Clock::now()), millisecondsBetween(frameStart, run.logic->end()));
    // Start-up counts from the navigation to the page (the browser's clock starts there).
    const std::string sinceStart = std::to_string(std::lround(emscripten_get_now())) + " ms after the start";
    if (run.frame == 0) cv::Log::info("first frame drawn " + sinceStart);
    if (sceneChanged) {
        cv::Log::info("scene \"" + run.shownScene + "\" first drawn " + sinceStart);
        pageSceneDrawn(run.shownScene.c_str());
    }
    ++run.frame;
    pageFrameDone(static_cast<int>(run.frame));
    if ((run.frames >= 0 && run.frame >= run.frames) || run.engine.quitRequested()) finish(run);
}

}  // namespace

int runInBrowser(const Options& given, bool fixedStep) {
    auto* run = g_run = new BrowserRun;  // the page's for good: the browser calls its frames
    Options& options = run->options;
    options = given;
    if (!options.prefsPath) options.prefsPath = "/progress/progress.db";  // kept in IndexedDB by the page
    std::vector<ScenarioCommand> commands;
    std::string error;
    if (options.inputFile && !loadScenario(*options.inputFile, commands, error)) return badInput(error);

    cv::GlWindow::Settings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    run->window = cv::GlWindow::open(settings, error);
    if (!run->window) return badInput(error);
    cv::Engine& engine = run->engine;
    cv::PrefStore::onCommitted(pageProgressCommitted);  // the first scene may store progress as it loads
    if (const int status = setUpGame(engine, options)) return status;
    engine.setCanQuit(false);  // a page cannot close itself
    run->truckPose = &engine.addSystem(std::make_unique<TruckPose>(engine));
    run->renderer = engine.system<cv::WindowRenderer>();
    if (options.inputFile)
        run->player = &engine.addSystem(
            std::make_unique<ScenarioPlayer>(engine, std::move(commands), options.fps, *options.inputFile));

    // A run of a given length, or one asked for a dump, ends as a headless one does (a dump without
    // a length after at most a minute of frames, or the autopilot's 400 s); otherwise the page plays on.
    if (options.frames) run->frames = *options.frames;
    if (options.seconds) run->frames = static_cast<long>(std::ceil(*options.seconds * options.fps - 1e-9));
    if (run->frames < 0 && (options.dump || options.dumpGui))
        run->frames = static_cast<long>(std::llround((options.autopilot ? 400 : 60) * options.fps));
    const bool ends = run->frames >= 0;
    if (options.autopilot)
        engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{ends, options.laps}));
    run->logic = &engine.addSystem(std::make_unique<LogicClock>());
    if (fixedStep || options.inputFile) run->fixedFrame = static_cast<float>(1.0 / options.fps);

    pageRunning();
    emscripten_set_main_loop_arg(runFrame, run, 0, false);
    // A fixed step does not wait for the display: frames follow each other as fast as they draw.
    if (run->fixedFrame) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 1);
    return 0;
}

// For the page's scripts and the browser test: where the named object shows on the canvas, "X Y"
// in CSS pixels from its top-left corner, or "" when it is not on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cvScreenPointOf(const char* name) {
    static std::string text;
    text.clear();
    cv::GameObject* object = g_run ? g_run->engine.world().find(name) : nullptr;
    const std::optional<cv::vec2> point = object ? g_run->engine.screenPointOf(*object) : std::nullopt;
    if (!point) return text.c_str();
    int w = 0, h = 0;
    SDL_GetWindowSize(g_run->window->handle(), &w, &h);
    const cv::Box box = cv::letterbox(w, h);
    const float x = static_cast<float>(box.left) + point->x;
    const float y = static_cast<float>(box.top(h) + box.height - 1) - point->y;
    text = std::to_string(x) + " " + std::to_string(y);
    return text.c_str();
}

// A shared game value by its CLASS.MEMBER name, as --dump prints it; "" for an unknown name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cvValueOf(const char* name) {
    static std::string text;
    text = sharedcontext::table().get(name).value_or("");
    return text.c_str();
}

// Lets the autopilot take over from here, as --autopilot does from the start (the page's players
// and the browser test tap their way into a level first); it leaves the result screen open.
extern "C" EMSCRIPTEN_KEEPALIVE void cvStartAutopilot() {
    if (!g_run || g_run->engine.system<autopilot::Autopilot>()) return;
    g_run->engine.addSystem(
        std::make_unique<autopilot::Autopilot>(g_run->engine, autopilot::Settings{false, g_run->options.laps}));
}
