/*
 * Restores clock and sound, then sizes the two elements the scene assigns, logging either one that
 * is unassigned. The home button also serves as the back action, and a tap on it opens the menu.
 */
#include "screens/plain_game_won.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/sizing.h"
#include "engine/scene/engine.h"
#include "screens/result_screen.h"

void GameWin::onCreate() {
    restoreClockAndSound();
    // Capturing this lets each later resize read the page fields as they are then.
    if (Btn_Home)
        keepSized(Btn_Home, [this](cv::GuiTexture& e) { Sizer(e, 93, 96, GUIPageWidth, GUIPageHeight); });
    else
        logUnassigned("GameWin", "set-up", "Btn_Home");
    if (BG)
        keepSized(BG, [this](cv::GuiTexture& e) { Sizer(e, 1280, 800, GUIPageWidth, GUIPageHeight); });
    else
        logUnassigned("GameWin", "set-up", "BG");
}

void GameWin::offerButtons() {
    offerFocus(Btn_Home);
    offerBack(Btn_Home);
}

void GameWin::MovementControl(cv::vec2 position) {
    if (tapped(Btn_Home, position)) engine().scenes().open("Menu");
}
