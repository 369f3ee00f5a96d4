/*
 * Brings the pictures of a settings screen in one after another, then answers presses on two of
 * its buttons. onCreate looks each element up by name, gives it a size rule and starts its tweens,
 * whose delays set the order: background and title at once, the other pictures from 0.8 s, the
 * buttons from 2 s. It also stores reset and home, which offerButtons and MovementControl use
 * later.
 */
#include "menus/settings.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"

using namespace screenunits;

namespace {

// The element at the size size() gives for this screen, now and after every resize.
cv::GuiTexture* sizedTo(const char* name, cv::vec2 (*size)()) {
    // The lookup may give null, so fadeIn and dropTo test the element before they reach for its
    // object.
    cv::GuiTexture* element = findElement("settings", "set-up", name);
    // The lambda copies the function pointer, so it stays valid for calls after sizedTo has
    // returned.
    keepSized(element, [size](cv::GuiTexture& e) { fixedSize(e, size().x, size().y); });
    return element;
}

void fadeIn(cv::GuiTexture* element, float delay) {
    if (element)
        cv::tween::fadeTo(element->gameObject(),
                          {{"alpha", 1}, {"time", 0.5f}, {"delay", delay}, {"easetype", "easeincubic"}});
}

void dropTo(cv::GuiTexture* element, float y, float time, float delay) {
    if (element)
        cv::tween::moveTo(element->gameObject(),
                          {{"y", y}, {"time", time}, {"delay", delay}, {"easetype", "easeOutElastic"}});
}

}  // namespace

void settings::onCreate() {
    fadeIn(sizedTo("settingsBG", [] { return cv::vec2(static_cast<float>(W()), static_cast<float>(H())); }), 0);
    fadeIn(sizedTo("production", [] { return cv::vec2(Wover(6.5f), Wdiv(20)); }), 1);
    // Starts at 2.6 s and takes 1 s, so it has settled by 3.6 s.
    dropTo(sizedTo("Mgames", [] { return cv::vec2(Wdiv(10), Wdiv(18)); }), _mGamesPos, 1, 2.6f);
    cv::GuiTexture* title = sizedTo("settingsTitle", [] { return cv::vec2(Wover(3), Wover(8.5f)); });
    fadeIn(title, 0);
    dropTo(title, _titlePos, 0.5f, 0);
    fadeIn(sizedTo("brelixlogo", [] { return cv::vec2(Wover(3.8f), Wdiv(10)); }), 1.2f);
    fadeIn(sizedTo("flipracer", [] { return cv::vec2(Wdiv(6), Wdiv(8)); }), 0.8f);
    dropTo(sizedTo("G+", [] { return cv::vec2(Wdiv(20), Wdiv(20)); }), _googlePos, 1, 2.9f);
    fadeIn(sizedTo("web", [] { return cv::vec2(Wover(9), Wover(28)); }), 1.8f);
    dropTo(sizedTo("mute", [] { return cv::vec2(Wdiv(10), Wdiv(18)); }), _mutePos, 1, 2.2f);
    fadeIn(sizedTo("copyright", [] { return cv::vec2(Wdiv(4), Wdiv(60)); }), 1.4f);
    reset = sizedTo("reset", [] { return cv::vec2(Wdiv(10), Wdiv(18)); });
    dropTo(reset, _resetButtonPos, 1, 2);
    dropTo(sizedTo("FB", [] { return cv::vec2(Wdiv(20), Wdiv(20)); }), _fbPos, 1, 2.7f);
    home = sizedTo("home", [] { return cv::vec2(Wdiv(10), Wdiv(18)); });
    dropTo(home, _homeBtnPos, 1, 2.4f);
    dropTo(sizedTo("twitter", [] { return cv::vec2(Wdiv(20), Wdiv(20)); }), _twitPos, 1, 3.1f);
}

void settings::offerButtons() {
    for (const cv::GuiTexture* b : {reset, home}) offerFocus(b);
    offerBack(home);
}

// One press can bring many calls in Held mode, so the log line may repeat.
void settings::MovementControl(cv::vec2 position) {
    if (tapped(reset, position)) cv::Log::info(":::resetrttt");
    if (tapped(home, position)) {
        home->color = selectedOverColor;
        engine().scenes().open("Menu");
    }
}
