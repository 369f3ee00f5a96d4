/*
 * Shows why a run failed and offers a way on. onCreate picks a caption from the state the run left
 * behind, looks up the picture of that name, names the matching reason and slides everything in.
 * The level played is copied into reloadlevel at that point, and both the check on the buttons and
 * the later retry use this copy.
 */
#include "screens/levelfail.h"

#include <string>

#include "base/advert_bridge.h"
#include "base/focus.h"
#include "menus/links.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "screens/result_screen.h"
#include "state/Loading.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"
#include "truck/newsmoothfollow.h"

namespace {
constexpr const char* kScript = "levelfail";
}

// The order of the tests sets the priority: time first, then goods, then the flag. No time left
// with 3 goods gives "timeup"; 12 left, no goods and the flag set gives "nogoods". That last case
// also clears the caller's flag, so a second call with the same numbers would give "levelfailed":
// call it once per failure and keep the result.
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
    restoreClockAndSound();
    showAdvertIfLoaded();
    reloadlevel = JControlledCar::currentlevel;
    background = sizedElement(kScript, "BG");
    title = sizedElement(kScript, "title");
    // Copied into a string because the lookup below needs a terminated C string, which a
    // string_view does not promise.
    const std::string caption(
        chooseCaption(newsmoothfollow::qvtotalTime, selectlevel::goodscount, JControlledCar::finshpointnogoods));
    failedtext = sizedElement(kScript, caption.c_str());
    // A screen opened without a run behind it still says what its caption means.
    if (caption == "timeup") failreason::name(failreason::timeUp);
    if (caption == "nogoods") failreason::name(failreason::noGoodsAtTheGate);
    glassbreak = sizedElement(kScript, "glassbreak");
    home = sizedElement(kScript, "home", 1500, 800);
    retry = sizedElement(kScript, "replay", 1500, 800);
    mgames = sizedElement(kScript, "mgames", 1500, 800);
    // Without a valid level there is no scene to replay. Home stays, so the player can still
    // leave.
    if (!selectlevel::isLevel(reloadlevel)) {
        cv::Log::error(std::string(kScript) + ": the level played, " + std::to_string(reloadlevel) +
                       ", is not one of levels " + levelrules::range() + "; only home is offered");
        withdraw({&retry, &mgames});
    }

    for (cv::GuiTexture* e : {title, failedtext, glassbreak, home, retry, mgames}) placeOnPage(e);
    auto slide = [](cv::GuiTexture* element, cv::vec3 share, float time, float delay) {
        const cv::vec3 to = onPage(share);
        moveElement(
            element,
            {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}, {"easetype", "easeOutQuint"}});
    };
    // The caption fades in while it slides: both start at 1 second, the fade ends at 1.5 and the
    // slide at 1.75.
    fadeElement(failedtext, {{"alpha", 1}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeincubic"}});
    slide(failedtext, failedpos, 0.75f, 1);
    slide(title, _titlepos, 0.1f, 0.5f);
    slide(home, _homepos, 0.75f, 1);
    slide(retry, _retrypos, 0.75f, 1);
    slide(mgames, _mgamespos, 0.75f, 1);
    // The glass comes first, from 0.1 to 0.95 seconds, ahead of the caption and the buttons, which
    // wait until 1.
    slide(glassbreak, gbreakpos, 0.85f, 0.1f);
    invoke([this] { Ad_LeveFail_RunAction(); }, 1.5f);
}

void levelfail::Ad_LeveFail_RunAction() { runAdvertHook("Ad_LeveFail_RunAction"); }

void levelfail::offerButtons() {
    for (const cv::GuiTexture* b : {retry, home, mgames}) offerFocus(b);
    offerBack(home);
}

void levelfail::MovementControl(cv::vec2 position) {
    cv::SceneManager& scenes = engine().scenes();
    if (tapped(home, position)) scenes.open("menu");
    if (tapped(retry, position)) {
        // Arms qvcurrentlevel but loads the scene of reloadlevel, so both have to name the same
        // level. Both are set before Loading opens.
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        Loading::levelName = levelrules::sceneName(reloadlevel);
        scenes.open("Loading");
    }
    if (tapped(mgames, position)) {
        cv::Log::info("Mg");
        links::open(links::moreGamesInStore);
    }
}
