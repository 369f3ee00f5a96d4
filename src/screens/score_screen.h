#pragma once
// What the level complete and game won screens share: at set-up they rate the run just
// played (JControlledCar::timeseconds and selectlevel::goodscount), add its points to the
// stored score and unlock the next level, once. A level outside the level rules in the shared
// context (only a command line can put one there) is logged, stores nothing and leaves
// the screen with its home button only.
#include "engine/gui/font.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/gui_texture.h"
#include "screens/run_rating.h"
#include "base/tap_screen.h"

class ScoreScreen : public TapScreen {
public:
    const cv::Font* scoreFont = nullptr;  // of the score figures, assigned in the scene

    int nextlevel = 0;        // the level played
    float _totalSecs = 0;     // the run's seconds, without sign
    int timebonus = 0;        // the medal's points; 0 until rated
    int goodsscore = 0;       // 100 per good delivered
    bool draw1Stars = false;  // bronze
    bool draw2Stars = false;  // silver
    bool draw3Stars = false;  // gold
    cv::GuiStyle textStyle;

    // Rates the run into the fields above and the screen's levelscore.
    virtual void showRating() = 0;

protected:
    // The set-up's scoring: nextlevel and unlocklevel from the level played, showRating, then
    // (with storeProgress) the stored score and unlocked level. False (with a log line,
    // nothing stored) when the shared context holds no playable level.
    [[nodiscard]] bool scoreRun(const char* script, int& levelscore, int& unlocklevel, bool storeProgress = true);
    // showRating's rule, with levelscore the screen's class-wide value.
    void rate(int& levelscore);
    // Of three elements (bronze, silver, gold), the one of the earned medal; null when none.
    cv::GuiTexture* earned(cv::GuiTexture* bronze, cv::GuiTexture* silver, cv::GuiTexture* gold) const;
    // Sets textStyle for this GUI pass: bold white scoreFont at fontSize pixels.
    void setTextStyle(int fontSize);

    bool levelKnown_ = false;  // the run's level is in the tables (it was rated and stored)
    int totalScore_ = 0;       // the stored score including this run
};
