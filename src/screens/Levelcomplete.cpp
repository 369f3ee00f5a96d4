#include "screens/Levelcomplete.h"

#include "base/advert_bridge.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/links.h"
#include "platform/core/log.h"
#include "platform/gui/gui_system.h"
#include "platform/scene/engine.h"
#include "screens/gameWin.h"
#include "screens/result_screen.h"
#include "state/Loading.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

namespace {
constexpr const char* kScript = "Levelcomplete";
}

void Levelcomplete::onCreate() {
    restoreGameClock();
    showAdvertIfLoaded();
    levelKnown_ = scoreRun(kScript, levelscore, unlocklevel);
    gameWin::scoredByLevelComplete = false;
    findElements();
    if (!levelKnown_) withdraw({&retry, &next, &mgames, &fb, &google});
    startIntro();
    invoke([this] { ScorePushing(); }, 0.2f);
    invoke([this] { Ad_LvlCmplt_RunAction(); }, 1.5f);
}

void Levelcomplete::showRating() { rate(levelscore); }

void Levelcomplete::findElements() {
    background = findElement(kScript, "set-up", "BG");
    if (background) fixedSize(*background, static_cast<float>(W()), static_cast<float>(H()));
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
}

void Levelcomplete::startIntro() {
    moveElement(title, {{"x", _titlePos.x}, {"y", _titlePos.y}, {"z", _titlePos.z}, {"time", 1}, {"delay", 0}});
    moveElement(lcbox, {{"z", _lvlcomplBoardpos.z}, {"x", _lvlcomplBoardpos.x}, {"y", _lvlcomplBoardpos.y},
                  {"time", 0.5f}, {"delay", 0.3f}, {"easetype", "easeOutQuint"}});
    moveElement(home, {{"x", _homepos.x}, {"time", 0.5f}, {"delay", 0.2f}, {"easetype", "easeOutQuint"}});
    moveElement(retry, {{"x", _retrypos.x}, {"time", 0.5f}, {"delay", 0.4f}, {"easetype", "easeOutQuint"}});
    moveElement(next, {{"x", _nextpos.x}, {"time", 0.5f}, {"delay", 0.6f}, {"easetype", "easeOutQuint"}});
    moveElement(mgames, {{"x", _mgamespos.x}, {"time", 0.5f}, {"delay", 0.8f}, {"easetype", "easeOutQuint"}});
    moveElement(google, {{"x", _googlepos.x}, {"y", _googlepos.y}, {"time", 0.5f}, {"delay", 0.2f},
                   {"easetype", "easeOutQuint"}});
    moveElement(fb, {{"y", 0.075f}, {"time", 1}, {"delay", 0.2f}, {"easetype", "easeOutQuint"}});
    moveElement(earned(bronze, silver, gold),
          {{"x", _medalpos.x}, {"y", _medalpos.y}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeOutQuint"}});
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
    setTextStyle(W() / 40);
    // The figures show two seconds after the first pass; later passes need no wait of their own.
    if (!waitStarted_) {
        waitStarted_ = true;
        startRoutine(delayforscoredisplay());
    }
    if (!dispscore || !levelKnown_) return;
    if (figures_[0].empty()) {
        const std::string gap(18, ' ');
        figures_ = {gap + std::to_string(levelscore), gap + std::to_string(timebonus),
                    gap + std::to_string(goodsscore), gap + std::to_string(totalScore_)};
    }
    gui->label({Wover(3.6f), Hover(2.47f), 200, 100}, figures_[0], textStyle);
    gui->label({Wover(3.6f), Hover(2.06f), 200, 100}, figures_[1], textStyle);
    gui->label({Wover(1.95f), Hover(2.46f), 200, 100}, figures_[2], textStyle);
    gui->label({Wover(1.95f), Hover(2.05f), 200, 100}, figures_[3], textStyle);
}

void Levelcomplete::MovementControl(cv::vec2 position) {
    cv::SceneManager& scenes = engine().scenes();
    const int level = JControlledCar::currentlevel;
    if (tapped(home, position)) scenes.open("menu");
    if (tapped(retry, position)) {
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        Loading::levelName = "LEVEL" + std::to_string(level);
        scenes.open("Loading");
    }
    if (tapped(next, position)) {
        if (level < 10) {
            nextlevel = nextlevel + 1;
            selectlevel::armLevel(nextlevel);
            Loading::levelName = "LEVEL" + std::to_string(nextlevel);
            selectlevel::qvcurrentlevel = nextlevel;
            selectlevel::qvlevelname = Loading::levelName;
            scenes.open("TruckSelection");
        } else {
            // The game won screen must not add this run's points a second time.
            gameWin::scoredByLevelComplete = true;
            scenes.open("GameWin");
        }
    }
    if (tapped(mgames, position)) {
        cv::Log::info("Btn Mg");
        links::open(links::moreGamesInStore);
    }
    if (tapped(fb, position)) cv::Log::info("Fb");
}
