/*
 * Builds the closing line from static state in JControlledCar and selectlevel plus the name of the
 * open scene. Once a level has started, the scene name decides the result first and the fail page
 * second; otherwise only the seconds and the screen are reported.
 */
#include "app/run_summary.h"

#include <cctype>
#include <cstdio>

#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"

namespace {

// Drops the fraction and lets the minutes run past 59: 98.7 gives "1:38", 3725 gives "62:05".
// Zero, negative and NaN times give "0:00".
std::string clock(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for a negative char, hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool failPageShown() {
    const cv::GameObject* page = JControlledCar::levelfailpage.get();
    return page && page->activeInHierarchy();
}

}  // namespace

std::string runSummary(cv::Engine& engine, double secondsRun) {
    const std::string& scene = engine.world().sceneName();
    const int level = JControlledCar::currentlevel;
    // The level test also guards the maxgoods lookup below, which indexes with level - 1.
    if (!JControlledCar::started || !selectlevel::isLevel(level)) {
        char text[160];
        std::snprintf(text, sizeof text, "Ran %.1f s headless, ending on the screen \"%s\".", secondsRun,
                      scene.c_str());
        return text;
    }
    std::string result;
    if (scene == "levelcomplete")
        result = "completed in";
    else if (scene == "Gamewin")
        result = "completed (the game is won) in";
    else if (scene == "levelfail" || failPageShown())
        result = "failed after";
    else
        result = "still on the road after";
    std::string line = "Level " + std::to_string(level) + " " + result + " " + clock(JControlledCar::timeseconds);
    if (result == "failed after" && !failreason::current().empty())
        line += " (" + lowerCase(failreason::current()) + ")";
    return line + " with " + std::to_string(selectlevel::goodscount) + " of " +
           std::to_string(selectlevel::maxgoods[static_cast<size_t>(level - 1)]) + " goods on the truck.";
}
