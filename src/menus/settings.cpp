#include "menus/settings.h"

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"

using namespace screenunits;

namespace {

cv::GuiTexture* sizedTo(const char* name, float width, float height) {
    cv::GuiTexture* element = findElement("settings", "set-up", name);
    if (element) fixedSize(*element, width, height);
    return element;
}

void fadeIn(cv::GuiTexture* element, float delay) {
    if (element)
        cv::tween::fadeTo(element->gameObject(), {{"alpha", 1}, {"time", 0.5f}, {"delay", delay}, {"easetype", "easeincubic"}});
}

void dropTo(cv::GuiTexture* element, float y, float time, float delay) {
    if (element)
        cv::tween::moveTo(element->gameObject(), {{"y", y}, {"time", time}, {"delay", delay}, {"easetype", "easeOutElastic"}});
}

} // namespace

void settings::onCreate() {
    fadeIn(sizedTo("settingsBG", static_cast<float>(W()), static_cast<float>(H())), 0);
    fadeIn(sizedTo("production", Wover(6.5f), Wdiv(20)), 1);
    dropTo(sizedTo("Mgames", Wdiv(10), Wdiv(18)), _mGamesPos, 1, 2.6f);
    cv::GuiTexture* title = sizedTo("settingsTitle", Wover(3), Wover(8.5f));
    fadeIn(title, 0);
    dropTo(title, _titlePos, 0.5f, 0);
    fadeIn(sizedTo("brelixlogo", Wover(3.8f), Wdiv(10)), 1.2f);
    fadeIn(sizedTo("flipracer", Wdiv(6), Wdiv(8)), 0.8f);
    dropTo(sizedTo("G+", Wdiv(20), Wdiv(20)), _googlePos, 1, 2.9f);
    fadeIn(sizedTo("web", Wover(9), Wover(28)), 1.8f);
    dropTo(sizedTo("mute", Wdiv(10), Wdiv(18)), _mutePos, 1, 2.2f);
    fadeIn(sizedTo("copyright", Wdiv(4), Wdiv(60)), 1.4f);
    reset = sizedTo("reset", Wdiv(10), Wdiv(18));
    dropTo(reset, _resetButtonPos, 1, 2);
    dropTo(sizedTo("FB", Wdiv(20), Wdiv(20)), _fbPos, 1, 2.7f);
    home = sizedTo("home", Wdiv(10), Wdiv(18));
    dropTo(home, _homeBtnPos, 1, 2.4f);
    dropTo(sizedTo("twitter", Wdiv(20), Wdiv(20)), _twitPos, 1, 3.1f);
}

void settings::MovementControl(cv::vec2 position) {
    if (tapped(reset, position)) cv::Log::info(":::resetrttt");
    if (tapped(home, position)) {
        home->color = selectedOverColor;
        engine().scenes().open("Menu");
    }
}
