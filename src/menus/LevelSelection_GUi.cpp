/*
 * Runs the ten-level page: onCreate sizes the buttons and locks, starts the bounce and covers the
 * closed levels, and a tap then loads the level or opens the store. The LevelsUnlocked preference
 * decides which locks show, while a tap asks LevelPicker. The position in a list gives the level
 * number, so the order set in the scene matters.
 */
#include "menus/LevelSelection_GUi.h"

#include <array>
#include <string>

#include "base/advert_bridge.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/screen_elements.h"
#include "base/sizing.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"
#include "engine/prefs/pref_store.h"
#include "menus/level_picker.h"
#include "state/gameEnum.h"
#include "state/level_rules.h"

void LevelSelection_GUi::onCreate() {
    // A wrong count is logged and set-up goes on; the loops below run over the real sizes.
    if (LevelPoints.size() != 10 || UnlockPoints.size() != 9)
        cv::Log::error("LevelSelection_GUi: set-up: the scene needs 10 LevelPoints and 9 UnlockPoints");
    for (const auto* points : {&LevelPoints, &UnlockPoints})
        for (cv::GuiTexture* element : *points)
            keepSized(element, [this](cv::GuiTexture& e) { Sizer(e, 64, 80, GUIPageWidth, GUIPageHeight); });
    LevelSelIn();
    CheckMyLevelLocks();
}

void LevelSelection_GUi::LevelSelIn() {
    constexpr std::array<float, 10> targets = {0.635f, 0.463f, 0.257f, 0.56f, 0.29f,
                                               0.59f,  0.393f, 0.48f,  0.25f, 0.613f};
    // Delays grow by 0.2 s per button: level 1 starts after 0.2 s, level 10 after 2 s, ending at
    // 2.5 s. A null entry is skipped but keeps its slot, so the others hold their timing.
    for (size_t i = 0; i < LevelPoints.size() && i < targets.size(); ++i)
        if (cv::GuiTexture* element = LevelPoints[i])
            cv::tween::moveTo(element->gameObject(), {{"y", targets[i]},
                                                      {"time", 0.5f},
                                                      {"delay", 0.2f * static_cast<float>(i + 1)},
                                                      {"easetype", "easeoutbounce"}});
}

void LevelSelection_GUi::CheckMyLevelLocks() {
    cv::PrefStore& prefs = cv::PrefStore::current();
    // A fresh store gets 1, which opens level 1 and leaves the nine locks showing.
    if (!prefs.hasKey(gameEnum::LevelsUnlocked)) prefs.setInt(gameEnum::LevelsUnlocked, 1);
    const int n = prefs.getInt(gameEnum::LevelsUnlocked);
    cv::Log::info("j :" + std::to_string(n - 1));
    // With n = 4 the entries from 3 on are shown, which cover levels 5 to 10; with n = 10 the test
    // fails for the nine entries and no lock is left.
    for (size_t i = 0; i < UnlockPoints.size(); ++i) show(UnlockPoints[i], static_cast<int>(i) >= n - 1);
}

// The home button is a TapAction of its own, which offers itself.
void LevelSelection_GUi::offerButtons() {
    for (const cv::GuiTexture* point : LevelPoints) offerFocus(point);
}

void LevelSelection_GUi::MovementControl(cv::vec2 position) {
    for (size_t i = 0; i < LevelPoints.size(); ++i) {
        if (!tapped(LevelPoints[i], position)) continue;
        const int level = static_cast<int>(i) + 1;
        if (LevelPicker::open(level)) {
            cv::Log::info("LevelNumbers -" + std::to_string(level) + "- Is Pressed");
            selectlevel::qvcurrentlevel = level;
            LevelPicker::loadGame(levelrules::sceneName(level));
        } else {
            engine().scenes().open("Store");
        }
    }
}

void LevelSelection_GUi::Ad_LvlCmplt_RunAction() { runAdvertHook("Ad_LvlCmplt_RunAction"); }
