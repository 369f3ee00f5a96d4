#include "app/headless.h"

#include <cmath>
#include <iostream>

#include "app/dump.h"
#include "app/game_setup.h"
#include "app/gui_dump.h"
#include "app/scenario.h"

int runHeadless(const Options& options) {
    std::vector<ScenarioCommand> commands;
    std::string error;
    if (options.inputFile && !loadScenario(*options.inputFile, commands, error)) return badInput(error);
    cv::Engine engine;
    if (const int status = setUpGame(engine, options)) return status;
    const TruckPose& truckPose = engine.addSystem(std::make_unique<TruckPose>(engine));
    ScenarioPlayer* player = nullptr;
    if (options.inputFile)
        player = &engine.addSystem(
            std::make_unique<ScenarioPlayer>(engine, std::move(commands), options.fps, *options.inputFile));

    // Without a length the run goes until the scenario quits, for at most a minute of frames.
    long frames = static_cast<long>(std::llround(60 * options.fps));
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<long>(std::ceil(*options.seconds * options.fps - 1e-9));
    const float frameTime = static_cast<float>(1.0 / options.fps);
    for (long f = 0; f < frames && !engine.quitRequested(); ++f) engine.runFrame(frameTime);

    if (options.dump) printDump(engine, std::cout, truckPose);
    if (options.dumpGui) printGuiDump(engine, std::cout);
    if (player && !player->failure().empty()) {
        std::cerr << "cargovane: expectation failed: " << player->failure() << '\n';
        return 3;
    }
    return 0;
}
