#include "menus/settingsnew.h"

#include "base/button_click.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/screen_elements.h"
#include "platform/gui/tween.h"

void settingsnew::onCreate() {
    background = findSized("settingsnew", "BG");
    box = findSized("settingsnew", "box");
    brelixlogo = findSized("settingsnew", "brelixlogo");
    title = findSized("settingsnew", "title");
    mute = findSized("settingsnew", "mute");
    home = findSized("settingsnew", "home");
    facebook = findSized("settingsnew", "fb");
    gplus = findElement("settingsnew", "set-up", "gplus");
    if (gplus) fixedSize(*gplus, screenunits::Pdiv(13), screenunits::Pdiv(14));

    slideTo(title, _titlePos, 0.5f, 1.3f, "easeOutbounce");
    slideTo(box, _boxpos, 0.5f, 0.5f);
    slideTo(home, _homepos, 0.5f, 1, "easeOutQuint");
    slideTo(facebook, _fbpos, 0.75f, 1, "easeOutQuint");
    slideTo(mute, _mutepos, 1.5f, 1, "easeOutQuint");
    slideTo(gplus, _gpluspos, 1, 1);
}

void settingsnew::MovementControl(cv::vec2 position) {
    if (tapped(home, position)) {
        playButtonClick("settingsnew");
        engine().scenes().open("menu");
    }
}
