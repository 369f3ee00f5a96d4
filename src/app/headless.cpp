/*
 * Plays one run at a fixed frame time without a window. The scenario is read before the engine is
 * set up, the player and the autopilot join as engine systems, and frames run until the count is
 * reached or a quit is requested. The dumps and the summary then read the engine while it still
 * exists.
 */
#include "app/headless.h"

#include <cmath>
#include <iostream>

#include "app/dump.h"
#include "app/game_setup.h"
#include "app/gui_dump.h"
#include "app/run_summary.h"
#include "app/scenario.h"
#include "autopilot/autopilot.h"

int runHeadless(const Options& options) {
    std::vector<ScenarioCommand> commands;
    std::string error;
    if (options.inputFile && !loadScenario(*options.inputFile, commands, error)) return badInput(error);
    cv::Engine engine;
    if (const int status = setUpGame(engine, options)) return status;
    const TruckPose& truckPose = engine.addSystem(std::make_unique<TruckPose>(engine));
    // Not an owner: the engine holds the player. Stays null without a scenario file.
    ScenarioPlayer* player = nullptr;
    if (options.inputFile)
        player = &engine.addSystem(
            std::make_unique<ScenarioPlayer>(engine, std::move(commands), options.fps, *options.inputFile));

    if (options.autopilot)
        engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{true, options.laps}));

    // Without a length the run goes until the scenario or the autopilot ends it, for at most a
    // minute of frames (the autopilot: the longest level's time limit and a little more).
    long frames = static_cast<long>(std::llround((options.autopilot ? 400 : 60) * options.fps));
    if (options.frames) frames = *options.frames;
    // A part frame counts as a whole one. The small subtraction absorbs floating-point excess:
    // 0.07 s at 100 fps comes out a hair above 7 and would otherwise run 8 frames.
    if (options.seconds) frames = static_cast<long>(std::ceil(*options.seconds * options.fps - 1e-9));
    const float frameTime = static_cast<float>(1.0 / options.fps);
    long run = 0;
    for (; run < frames && !engine.quitRequested(); ++run) engine.runFrame(frameTime);

    if (options.dump) printDump(engine, std::cout, truckPose);
    if (options.dumpGui) printGuiDump(engine, std::cout);
    if (options.summary) std::cout << runSummary(engine, static_cast<double>(run) / options.fps) << "\n";
    return outputStatus(expectationStatus(player));
}
