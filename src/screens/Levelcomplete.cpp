/*
 * Runs the level complete screen from scoring to the choice of the next scene. onCreate scores the
 * run first, because levelKnown_ then decides which buttons stay and whether onGui draws figures;
 * it next looks up the elements and starts their slides. onGui starts the two-second wait itself
 * and draws nothing until dispscore is set. MovementControl turns a tap into a scene change and,
 * before opening it, leaves the level to play in the shared state of selectlevel and Loading.
 */
#include "screens/Levelcomplete.h"

#include "base/advert_bridge.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/links.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"
#include "screens/gameWin.h"
#include "screens/result_screen.h"
#include "state/Loading.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

namespace {
constexpr const char* kScript = "Levelcomplete";
}

void Levelcomplete::onCreate() {
    restoreClockAndSound();
    showAdvertIfLoaded();
    levelKnown_ = scoreRun(kScript, levelscore, unlocklevel);
    // Drops any mark left from before, so that the next button below has to set it afresh for this
    // run.
    gameWin::scoredByLevelComplete = false;
    findElements();
    // Has to follow findElements, which fills these members. Home is not in the list, so a way to
    // the menu remains when the level is unknown.
    if (!levelKnown_) withdraw({&retry, &next, &mgames, &fb, &google});
    startIntro();
    invoke([this] { ScorePushing(); }, 0.2f);
    invoke([this] { Ad_LvlCmplt_RunAction(); }, 1.5f);
}

void Levelcomplete::showRating() { rate(levelscore); }

void Levelcomplete::findElements() {
    background = findElement(kScript, "set-up", "BG");
    // The background is sized to the whole screen, not the page, and is therefore also absent from
    // the placeOnPage loop below.
    keepSized(background, [](cv::GuiTexture& e) { fixedSize(e, static_cast<float>(W()), static_cast<float>(H())); });
    lcbox = sizedElement(kScript, "lcbox");
    title = sizedElement(kScript, "title");
    next = sizedElement(kScript, "nextlevel");
    home = sizedElement(kScript, "home");
    mgames = sizedElement(kScript, "mgames");
    retry = sizedElement(kScript, "retry");
    fb = sizedElement(kScript, "Btn_Fb");
    google = sizedElement(kScript, "google");
    bronze = sizedElement(kScript, "medalbronze");
    silver = sizedElement(kScript, "medalsilver");
    gold = sizedElement(kScript, "medalgold");
    for (cv::GuiTexture* e : {title, lcbox, next, home, mgames, retry, fb, google, bronze, silver, gold})
        placeOnPage(e);
}

// Targets are shares of the page that onPage turns into positions. Where a move names just one
// axis, the element keeps its other coordinates from the scene. The buttons' delays rise in steps
// of 0.2 seconds, so they arrive one after another: home lands at 0.7 seconds, retry at 0.9, next
// at 1.1 and mgames at 1.3.
void Levelcomplete::startIntro() {
    const cv::vec3 titleAt = onPage(_titlePos), board = onPage(_lvlcomplBoardpos), signIn = onPage(_googlepos),
                   medal = onPage(_medalpos);
    moveElement(title, {{"x", titleAt.x}, {"y", titleAt.y}, {"z", titleAt.z}, {"time", 1}, {"delay", 0}});
    moveElement(lcbox, {{"z", board.z},
                        {"x", board.x},
                        {"y", board.y},
                        {"time", 0.5f},
                        {"delay", 0.3f},
                        {"easetype", "easeOutQuint"}});
    moveElement(home, {{"x", onPage(_homepos).x}, {"time", 0.5f}, {"delay", 0.2f}, {"easetype", "easeOutQuint"}});
    moveElement(retry, {{"x", onPage(_retrypos).x}, {"time", 0.5f}, {"delay", 0.4f}, {"easetype", "easeOutQuint"}});
    moveElement(next, {{"x", onPage(_nextpos).x}, {"time", 0.5f}, {"delay", 0.6f}, {"easetype", "easeOutQuint"}});
    moveElement(mgames, {{"x", onPage(_mgamespos).x}, {"time", 0.5f}, {"delay", 0.8f}, {"easetype", "easeOutQuint"}});
    moveElement(google,
                {{"x", signIn.x}, {"y", signIn.y}, {"time", 0.5f}, {"delay", 0.2f}, {"easetype", "easeOutQuint"}});
    moveElement(fb, {{"y", onPage({0, 0.075f, 0}).y}, {"time", 1}, {"delay", 0.2f}, {"easetype", "easeOutQuint"}});
    // Just the medal that was earned gets a move; the other two stay where the scene has them. It
    // starts at 1 second and lands at 1.5, before the figures appear.
    moveElement(earned(bronze, silver, gold),
                {{"x", medal.x}, {"y", medal.y}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeOutQuint"}});
}

void Levelcomplete::ScorePushing() { cv::Log::info("Score Pushing"); }

void Levelcomplete::Ad_LvlCmplt_RunAction() { runAdvertHook("Ad_LvlCmplt_RunAction"); }

cv::Routine Levelcomplete::delayforscoredisplay() {
    co_await cv::WaitSeconds{2};
    dispscore = true;
}

void Levelcomplete::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    setTextStyle(pageW() / 40);
    // The figures show two seconds after the first pass; later passes need no wait of their own.
    if (!waitStarted_) {
        waitStarted_ = true;
        startRoutine(delayforscoredisplay());
    }
    if (!dispscore || !levelKnown_) return;
    // The texts are built on the first pass that shows them and then reused, so a later change to
    // the scores would not appear. The leading gap also keeps the first text from being empty
    // again.
    if (figures_[0].empty()) {
        const std::string gap(18, ' ');
        figures_ = {gap + std::to_string(levelscore), gap + std::to_string(timebonus), gap + std::to_string(goodsscore),
                    gap + std::to_string(totalScore_)};
    }
    auto figure = [&](float xShare, float yShare, const std::string& text) {
        const cv::vec2 at = onPagePixels(xShare, yShare);
        gui->label({at.x, at.y, 200, 100}, text, textStyle);
    };
    // Two columns of two rows, at about 0.28 and 0.51 of the page's width: level score above time
    // bonus on the left, goods score above the total on the right.
    figure(1 / 3.6f, 1 / 2.47f, figures_[0]);
    figure(1 / 3.6f, 1 / 2.06f, figures_[1]);
    figure(1 / 1.95f, 1 / 2.46f, figures_[2]);
    figure(1 / 1.95f, 1 / 2.05f, figures_[3]);
}

void Levelcomplete::offerButtons() {
    for (const cv::GuiTexture* b : {next, retry, home, mgames, fb}) offerFocus(b);
    offerBack(home);
}

void Levelcomplete::MovementControl(cv::vec2 position) {
    cv::SceneManager& scenes = engine().scenes();
    const int level = JControlledCar::currentlevel;
    if (tapped(home, position)) scenes.open("menu");
    if (tapped(retry, position)) {
        // The armed level comes from qvcurrentlevel but the scene name from
        // JControlledCar::currentlevel, so the two must agree for the retry to load the level it
        // arms.
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        Loading::levelName = levelrules::sceneName(level);
        scenes.open("Loading");
    }
    if (tapped(next, position)) {
        if (level < levelrules::lastLevelWithNext) {
            // Raised first because the arming, the scene name and qvcurrentlevel below take the
            // new value: from 4, each of them refers to level 5. The truck selection opens next,
            // with the level already set up for it.
            nextlevel = nextlevel + 1;
            selectlevel::armLevel(nextlevel);
            Loading::levelName = levelrules::sceneName(nextlevel);
            selectlevel::qvcurrentlevel = nextlevel;
            selectlevel::qvlevelname = Loading::levelName;
            scenes.open("TruckSelection");
        } else {
            // The game won screen must not add this run's points a second time.
            gameWin::scoredByLevelComplete = true;
            scenes.open(levelrules::afterNextRunsOut);
        }
    }
    if (tapped(mgames, position)) {
        cv::Log::info("Btn Mg");
        links::open(links::moreGamesInStore);
    }
    if (tapped(fb, position)) cv::Log::info("Fb");
}
