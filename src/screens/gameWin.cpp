/*
 * Runs the game won screen: onCreate scores the run unless that was already done, looks up the
 * elements, starts their slides and builds the score text that onGui draws on each pass. The
 * static scoredByLevelComplete carries the one fact needed from the previous screen and is used up
 * on arrival. Taps go through MovementControl, which acts on home, retry and rate-us.
 */
#include "screens/gameWin.h"

#include <cmath>

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/links.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"
#include "screens/result_screen.h"
#include "state/Loading.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

namespace {
constexpr const char* kScript = "gameWin";

// The element on the page at a share, at the size size() gives for this screen (kept so after
// every resize).
cv::GuiTexture* placedElement(const char* name, const cv::vec3& at, cv::vec2 (*size)()) {
    // An element missing from the scene gives null here, and the member it is assigned to stays
    // null, so later users have to allow for that.
    cv::GuiTexture* element = findElement(kScript, "set-up", name);
    if (!element) return nullptr;
    element->transform().setPosition(onPage(at));
    keepOnPage(element, PageAxes::XY);
    // The size is passed as a function, not a value, so that each resize works it out again for
    // the new screen.
    keepSized(element, [size](cv::GuiTexture& e) { fixedSize(e, size().x, size().y); });
    return element;
}
}  // namespace

void gameWin::onCreate() {
    restoreClockAndSound();
    // Read before it is cleared: the value decides whether scoreRun adds the points, and clearing
    // it lets the next opening of this screen score normally.
    const bool alreadyScored = scoredByLevelComplete;
    scoredByLevelComplete = false;
    levelKnown_ = scoreRun(kScript, levelscore, unlocklevel, !alreadyScored);
    findElements();
    if (!levelKnown_) withdraw({&rateUs, &mgames, &retry, &fb, &lboard, &google, &achiev});
    startIntro();
    // Built after scoreRun, and just once, so the label shows the total as it stood when the
    // screen opened.
    scoreText_ = "Score: " + std::to_string(totalScore_);
}

void gameWin::showRating() {
    cv::Log::info("On ShowRating Fun");
    // The sign and the fraction are dropped: -83.7 is logged as "time83".
    cv::Log::info("time" + std::to_string(static_cast<int>(std::fabs(JControlledCar::timeseconds))));
    rate(levelscore);
}

void gameWin::findElements() {
    background = sizedElement(kScript, "BG");
    rateUs = findElement(kScript, "set-up", "rateUs");
    if (rateUs) {
        // Starts at a y share of -1, outside the page, from where startIntro slides it up to
        // _ratepos. The elements made by placedElement below start the same way.
        rateUs->transform().setPosition(onPage(_initratepos));
        keepOnPage(rateUs, PageAxes::XY);
        keepSized(rateUs, [](cv::GuiTexture& e) { referenceSizing(e); });
    }
    home = sizedElement(kScript, "home");
    mgames = sizedElement(kScript, "mgames");
    retry = sizedElement(kScript, "retry");
    fb = sizedElement(kScript, "fb");
    for (cv::GuiTexture* e : {home, mgames, retry, fb}) placeOnPage(e);
    lboard = placedElement("lBorad", _initlboardpos, [] { return cv::vec2(Pdiv(12), Pdiv(14)); });
    google = placedElement("google", _initgpos, [] { return cv::vec2(Pdiv(5), Pdiv(20)); });
    achiev = placedElement("Achievements", _initachpos, [] { return cv::vec2(Pdiv(12), Pdiv(14)); });
    // Pointers to the three members, so that the loop can fill each one by index together with its
    // name.
    cv::GuiTexture** stars[] = {&star1, &star2, &star3};
    const char* starNames[] = {"1star", "2star", "3star"};
    for (int i = 0; i < 3; ++i) {
        *stars[i] = findElement(kScript, "set-up", starNames[i]);
        if (*stars[i]) {
            placeOnPage(*stars[i]);
            // a fifth of the page's height
            keepSized(*stars[i], [](cv::GuiTexture& e) { fixedSize(e, Pover(2.5f), Pover(8)); });
        }
    }
}

void gameWin::startIntro() {
    fadeElement(background, {{"alpha", 1}, {"time", 0.5f}, {"delay", 0}, {"easetype", "easeincubic"}});
    // Each slide waits 1 second, until the background's half-second fade is over; the times alone
    // set the order of arrival. Retry lands at 1.75 seconds and mgames at 2, the rest at 1.5.
    const auto slide = [](cv::GuiTexture* element, const cv::vec3& share, float time) {
        const cv::vec3 to = onPage(share);
        moveElement(
            element,
            {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", 1}, {"easetype", "easeOutQuint"}});
    };
    slide(home, _homepos, 0.5f);
    slide(retry, _retrypos, 0.75f);
    slide(mgames, _mgamespos, 1);
    slide(fb, _fbpos, 0.5f);
    slide(lboard, _lboardpos, 0.5f);
    slide(google, _googlepos, 0.5f);
    slide(achiev, _achpos, 0.5f);
    slide(rateUs, _ratepos, 0.5f);
    moveElement(earned(star1, star2, star3),
                {{"y", onPage({0, _starY, 0}).y}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeOutQuint"}});
}

void gameWin::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    // Set on every pass from the current page width, so the text follows a resize: a page 1200
    // wide gives 40.
    setTextStyle(pageW() / 30);
    const cv::vec2 at = onPagePixels(1 / 2.7f, 1 / 1.6f);
    gui->label({at.x, at.y, 200, 100}, scoreText_, textStyle);
}

void gameWin::offerButtons() {
    // These are the same three buttons that MovementControl acts on; an action added there needs
    // its button offered here too.
    for (const cv::GuiTexture* b : {retry, home, rateUs}) offerFocus(b);
    offerBack(home);
}

void gameWin::MovementControl(cv::vec2 position) {
    cv::SceneManager& scenes = engine().scenes();
    if (tapped(home, position)) scenes.open("menu");
    if (tapped(retry, position)) {
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        Loading::levelName = "Level" + std::to_string(JControlledCar::currentlevel);
        scenes.open("Loading");
    }
    // The flag lets the store page open once for each time the screen is created; further taps do
    // nothing.
    if (tapped(rateUs, position) && !rateUsclicked) {
        links::open(links::storeDetailsPrefix + links::packageId);
        rateUsclicked = true;
    }
}

void gameWin::authenticationSucceededEvent(std::string_view param) {
    cv::Log::info("authenticationSucceededEvent: " + std::string(param));
    // The element may be missing from the scene, hence the check.
    if (google) google->texture = GsignedIn;
}
