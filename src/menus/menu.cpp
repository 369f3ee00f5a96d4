/*
 * Runs the main menu's entrance and carries out its two button actions. onCreate looks up four
 * elements by name, takes the title from its scene field and starts tweens with rising delays, so
 * the parts arrive one after another; an element that is missing is passed over. PlayG and SettBtn
 * are called from outside, and each plays the button click before it opens its scene.
 */
#include "menus/menu.h"

#include "base/advert_bridge.h"
#include "base/button_click.h"
#include "base/layout.h"
#include "base/screen_elements.h"
#include "base/sizing.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"

void menu::onCreate() {
    menu_bg = findSized("menu", "menu_bg");
    newstart = findSized("menu", "newStart");
    settingsBtn = findSized("menu", "SettingsBtn");
    google = findSized("menu", "Google");
    if (title) {
        keepSized(title, [](cv::GuiTexture& e) { referenceSizing(e); });
        cv::GameObject& t = title->gameObject();
        // The scaling fills the first second and the move runs from 0.5 to 1 s, so both end
        // together, just as Play starts to move.
        cv::tween::scaleTo(t, {{"x", 0.1f}, {"y", 0.1f}, {"time", 1}, {"delay", 0}, {"easetype", "easeoutbounce"}});
        cv::tween::moveTo(t,
                          {{"x", _hillpos.x}, {"y", _hillpos.y}, {"z", _hillpos.z}, {"time", 0.5f}, {"delay", 0.5f}});
    } else {
        cv::Log::error("menu: set-up: the field title names no element");
    }
    if (newstart)
        cv::tween::moveTo(newstart->gameObject(),
                          {{"x", _startpos.x}, {"y", _startpos.y}, {"z", _startpos.z}, {"time", 0.3f}, {"delay", 1}});
    if (settingsBtn)
        cv::tween::moveTo(settingsBtn->gameObject(),
                          {{"x", _settingsPos.x}, {"y", _settingsPos.y}, {"time", 0.3f}, {"delay", 1.2f}});
    if (google)
        cv::tween::moveTo(google->gameObject(),
                          {{"x", _googlePos.x}, {"y", _googlePos.y}, {"time", 0.5f}, {"delay", 2}});
    cv::Log::info("======================menu");
    // Delayed by 0.1 s so that the advert hook runs after set-up has returned, not in the middle
    // of it.
    invoke([this] { Ad_Menu_RunAction(); }, 0.1f);
}

void menu::PlayG() {
    playButtonClick("menu");
    engine().scenes().open("levelselectionpage 1");
}

void menu::SettBtn() {
    playButtonClick("menu");
    engine().scenes().open("settingsnew");
}

void menu::Ad_Menu_RunAction() {
    runAdvertHook("Ad_Menu_RunAction");
    cv::Log::info("Calling Menu Run Action");
}

void menu::authenticationSucceededEvent(const std::string& param) {
    cv::Log::info("authenticationSucceededEvent: " + param);
    // The picture changes only if set-up found the Google element.
    if (google) google->texture = GsignedIn;
}
