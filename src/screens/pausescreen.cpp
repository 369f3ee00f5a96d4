/*
 * Looks up the overlay's four buttons and the play-area object once, then turns a tap into a scene
 * change, a return to play or a store page. Retry, close and home each end in leavePause, which
 * undoes the stopped clock, the silence and the paused flag; more games leaves the pause in force.
 */
#include "screens/pausescreen.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "controls/PlayAreaGUIContr.h"
#include "controls/Sound_RS.h"
#include "menus/links.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

namespace {
constexpr const char* kScript = "pausescreen";

// Reference sizing 1280/480 with the pixel offset (P / ox, P / oy) on the page P wide, now
// and after every resize.
cv::GuiTexture* button(const char* name, float ox, float oy) {
    cv::GuiTexture* element = findElement(kScript, "set-up", name);
    // The offsets are captured by value because the sizing runs again on a resize, long after this
    // call has returned.
    keepSized(element, [ox, oy](cv::GuiTexture& e) {
        using namespace screenunits;
        // Both offsets divide the page width, the vertical one too: on a page 1280 wide, retry's
        // 1.62 and 5 give about 790 and 256 pixels.
        referenceSizing(e, 1280, 480, {pageLeft() + Pover(ox), Pover(oy)});
    });
    return element;
}
}  // namespace

void pausescreen::onStart() {
    levelName = world().sceneName();
    resetBtn = button("retry", 1.62f, 5);
    mGamesBtn = button("mgames", 2.6f, 3.2f);
    homeBtn = button("home", 3.9f, 5);
    closeBtn = button("close", 1.36f, 2.3f);
    PlayAreaObj = findObject(kScript, "set-up", "PlayAreaGUI");
}

// Game clock at normal speed, the listener as the sound switch says, and the pause is over.
void pausescreen::leavePause() {
    engine().clock().setTimeScale(1);
    cv::AudioSource::setListenerVolume(Sound_RS::Sound ? 1.0f : 0.0f);
    JControlledCar::ispaused = false;
}

void pausescreen::offerButtons() {
    for (const cv::GuiTexture* b : {resetBtn, closeBtn, mGamesBtn, homeBtn}) offerFocus(b);
    offerBack(closeBtn);
}

void pausescreen::MovementControl(cv::vec2 position) {
    const int level = JControlledCar::currentlevel;
    if (tapped(resetBtn, position)) {
        // Refills goodscount and qvmaxtime before the scene opens again; otherwise the replay
        // would begin with the goods this run had left.
        selectlevel::armLevel(level);
        // A number outside the level table is kept out of qvcurrentlevel, though the scene is
        // still reopened.
        if (selectlevel::isLevel(level)) selectlevel::qvcurrentlevel = level;
        engine().scenes().open(levelName);
        leavePause();
    }
    if (tapped(closeBtn, position)) {
        gameObject().setActive(false);
        PlayAreaGUIContr* playArea = PlayAreaObj ? PlayAreaObj->getComponent<PlayAreaGUIContr>() : nullptr;
        if (playArea)
            playArea->On_GUI();
        else
            logMissing(kScript, "close", "PlayAreaGUI");
        // Runs even when the play-area object or its controller is missing, so the game does not
        // stay frozen behind a hidden overlay.
        leavePause();
    }
    if (tapped(mGamesBtn, position)) {
        cv::Log::info("Moregames");
        links::open(links::moreGamesInStore);
    }
    if (tapped(homeBtn, position)) {
        engine().scenes().open("Menu");
        leavePause();
    }
}
