#include "screens/levelfail.h"

#include <string>

#include "base/advert_bridge.h"
#include "menus/links.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "screens/result_screen.h"
#include "state/Loading.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {
constexpr const char* kScript = "levelfail";
}

std::string_view levelfail::chooseCaption(int timeLeft, int goods, bool& finshpointnogoods) {
    if (timeLeft < 1) return "timeup";
    if (goods >= 1) return "levelfailed";
    if (finshpointnogoods) {
        finshpointnogoods = false;
        return "nogoods";
    }
    return "levelfailed";
}

void levelfail::onCreate() {
    restoreGameClock();
    showAdvertIfLoaded();
    reloadlevel = JControlledCar::currentlevel;
    background = sizedElement(kScript, "BG");
    title = sizedElement(kScript, "title");
    const std::string caption(
        chooseCaption(newsmoothfollow::qvtotalTime, selectlevel::goodscount, JControlledCar::finshpointnogoods));
    failedtext = sizedElement(kScript, caption.c_str());
    glassbreak = sizedElement(kScript, "glassbreak");
    home = sizedElement(kScript, "home", 1500, 800);
    retry = sizedElement(kScript, "replay", 1500, 800);
    mgames = sizedElement(kScript, "mgames", 1500, 800);
    if (!selectlevel::isLevel(reloadlevel)) {
        cv::Log::error(std::string(kScript) + ": the level played, " + std::to_string(reloadlevel) +
                       ", is not one of levels 1 to 15; only home is offered");
        withdraw({&retry, &mgames});
    }

    fadeElement(failedtext, {{"alpha", 1}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeincubic"}});
    moveElement(failedtext, {{"x", failedpos.x}, {"y", failedpos.y}, {"z", failedpos.z}, {"time", 0.75f},
                             {"delay", 1}, {"easetype", "easeOutQuint"}});
    moveElement(title, {{"x", _titlepos.x}, {"y", _titlepos.y}, {"z", _titlepos.z}, {"time", 0.1f},
                        {"delay", 0.5f}, {"easetype", "easeOutQuint"}});
    moveElement(home, {{"x", _homepos.x}, {"y", _homepos.y}, {"z", _homepos.z}, {"time", 0.75f}, {"delay", 1},
                       {"easetype", "easeOutQuint"}});
    moveElement(retry, {{"x", _retrypos.x}, {"y", _retrypos.y}, {"z", _retrypos.z}, {"time", 0.75f},
                        {"delay", 1}, {"easetype", "easeOutQuint"}});
    moveElement(mgames, {{"x", _mgamespos.x}, {"y", _mgamespos.y}, {"z", _mgamespos.z}, {"time", 0.75f},
                         {"delay", 1}, {"easetype", "easeOutQuint"}});
    moveElement(glassbreak, {{"z", gbreakpos.z}, {"x", gbreakpos.x}, {"y", gbreakpos.y}, {"time", 0.85f},
                             {"delay", 0.1f}, {"easetype", "easeOutQuint"}});
    invoke([this] { Ad_LeveFail_RunAction(); }, 1.5f);
}

void levelfail::Ad_LeveFail_RunAction() { runAdvertHook("Ad_LeveFail_RunAction"); }

void levelfail::MovementControl(cv::vec2 position) {
    cv::SceneManager& scenes = engine().scenes();
    if (tapped(home, position)) scenes.open("menu");
    if (tapped(retry, position)) {
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        Loading::levelName = "LEVEL" + std::to_string(reloadlevel);
        scenes.open("Loading");
    }
    if (tapped(mgames, position)) {
        cv::Log::info("Mg");
        links::open(links::moreGamesInStore);
    }
}
