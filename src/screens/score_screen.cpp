/*
 * Scores a finished run in a fixed order: check the level, rate the run through the screen's
 * showRating, then store the points. The medal flags set by rate later decide which element earned
 * returns.
 */
#include "screens/score_screen.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "state/gameEnum.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

bool ScoreScreen::scoreRun(const char* script, int& levelscore, int& unlocklevel, bool storeProgress) {
    const int level = JControlledCar::currentlevel;
    // Read before the level check, so a rejected run still has the stored total to show.
    totalScore_ = cv::PrefStore::current().getInt(gameEnum::Score);
    if (!selectlevel::isLevel(level)) {
        cv::Log::error(std::string(script) + ": the level played, " + std::to_string(level) +
                       ", is not one of levels " + levelrules::range() +
                       "; nothing is scored and only home is offered");
        return false;
    }
    nextlevel = level;
    unlocklevel = level + 1;
    showRating();
    // Must follow showRating, which fills the values summed here. A gold run with 3 goods adds 500
    // + 500 + 300 = 1300.
    if (storeProgress) totalScore_ = storeRunResult(saturatedSum({levelscore, timebonus, goodsscore}), unlocklevel);
    return true;
}

// The sign of the time is dropped for both the medal and the kept seconds, so -25 counts as 25 and
// earns gold.
void ScoreScreen::rate(int& levelscore) {
    const RunRating rating = rateRun(JControlledCar::timeseconds, selectlevel::goodscount);
    _totalSecs = std::fabs(JControlledCar::timeseconds);
    goodsscore = rating.goodsscore;
    draw1Stars = rating.medal == Medal::Bronze;
    draw2Stars = rating.medal == Medal::Silver;
    draw3Stars = rating.medal == Medal::Gold;
    if (draw3Stars) cv::Log::info("GREAT.....SHOW 5 STARS");
    levelscore = rating.levelscore;
    timebonus = rating.timebonus;
}

// rate sets exactly one flag; before it has run all three are false and the result is null.
cv::GuiTexture* ScoreScreen::earned(cv::GuiTexture* bronze, cv::GuiTexture* silver, cv::GuiTexture* gold) const {
    if (draw1Stars) return bronze;
    if (draw2Stars) return silver;
    if (draw3Stars) return gold;
    return nullptr;
}

void ScoreScreen::setTextStyle(int fontSize) {
    textStyle.fontSize = fontSize;
    textStyle.bold = true;
    textStyle.textColor = {1, 1, 1, 1};
    textStyle.font = scoreFont;
}
