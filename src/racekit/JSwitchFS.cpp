/*
 * Notes the display's and the window's sizes at start, then draws a button on each GUI pass that
 * requests the mode not in use, with the sizes noted.
 */
#include "racekit/JSwitchFS.h"

#include "engine/gui/gui_codecs.h"
#include "engine/gui/gui_system.h"
#include "engine/render/screen_modes.h"
#include "engine/scene/engine.h"

void JSwitchFS::describe(cv::TypeBuilder<JSwitchFS>& t) {
    t.field("toFS", &JSwitchFS::toFS).field("toWin", &JSwitchFS::toWin);
}

void JSwitchFS::onStart() {
    const cv::ScreenModes& screen = cv::ScreenModes::current();
    const cv::DisplayMode display = screen.display();
    fsx = display.width;
    fsy = display.height;
    refresh = display.refreshRate;
    const int W = engine().screen().width;
    const int H = engine().screen().height;
    winx = W;
    winy = H;
    // Started full screen, there is no window size to go back to, so one is made up: 640 by 480 on
    // a large screen, but 592 by 460 on one of 600 by 500.
    if (screen.fullScreen()) {
        winx = W < 680 ? W - 8 : 640;
        winy = H < 520 ? H - 40 : 480;
    }
}

void JSwitchFS::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    // A copy, so that dropping the background and padding leaves the skin's own button style as it
    // was.
    cv::GuiStyle borderless = gui->skin().button;
    borderless.background = nullptr;
    borderless.padding = {};
    cv::ScreenModes& screen = cv::ScreenModes::current();
    const bool full = screen.fullScreen();
    if (!gui->button({16, 16, 34, 24}, full ? toWin : toFS, borderless)) return;
    if (full)
        screen.setResolution(winx, winy, false, refresh);
    else
        screen.setResolution(fsx, fsy, true, refresh);
}
