#include <csignal>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <string_view>

#include "app/browser.h"
#endif
#include "app/build_info.h"
#include "app/game_setup.h"
#include "app/headless.h"
#include "app/level_check.h"
#include "app/options.h"
#include "app/window.h"

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write fails as on a full disk, which every writer
    // of the game handles, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) return badInput(error);
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    // Before any window opens: without content there would be nothing to show.
    const std::string content = contentDir(options, error);
    if (content.empty()) return badInput(error);
    options.contentDir = content;
    if (options.checkLevels) return runLevelCheck(options);
#ifdef __EMSCRIPTEN__
    // In the browser the page is the window, and the frame loop is the browser's.
    const bool fpsGiven =
        std::any_of(argv, argv + argc, [](const char* a) { return std::string_view(a).starts_with("--fps"); });
    return runInBrowser(options, fpsGiven);
#endif
    if (!options.headless) {
        if (displayAvailable()) return runWindowed(options);
        if (options.screenshot) return badInput("--screenshot needs a window, and there is no display");
        // Without a display the game shows what it can: a few seconds of its first scene,
        // headless, and one line on what that did.
        std::cerr << "cargovane: no display; running the headless demo (nothing is shown; a window "
                     "needs a display)\n";
        options.headless = true;
        options.summary = true;
        if (!options.seconds && !options.frames) options.seconds = 5;
    }
    return runHeadless(options);
}
