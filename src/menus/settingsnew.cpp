#include "menus/settingsnew.h"

#include "base/button_click.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_elements.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "engine/gui/tween.h"

void settingsnew::onCreate() {
    background = findSized("settingsnew", "BG");
    box = findSized("settingsnew", "box");
    brelixlogo = findSized("settingsnew", "brelixlogo");
    title = findSized("settingsnew", "title");
    mute = findSized("settingsnew", "mute");
    home = findSized("settingsnew", "home");
    facebook = findSized("settingsnew", "fb");
    gplus = findElement("settingsnew", "set-up", "gplus");
    keepSized(gplus, [](cv::GuiTexture& e) { fixedSize(e, screenunits::Pdiv(13), screenunits::Pdiv(14)); });
    // Sized on the 16:10 page, the panel and its buttons stand on it too, so that on wider
    // screens the title stays over the panel and the buttons on its edge.
    for (cv::GuiTexture* e : {box, brelixlogo, title, mute, home, facebook, gplus}) placeAcrossPage(e);

    slideTo(title, acrossPage(_titlePos), 0.5f, 1.3f, "easeOutbounce");
    slideTo(box, acrossPage(_boxpos), 0.5f, 0.5f);
    slideTo(home, acrossPage(_homepos), 0.5f, 1, "easeOutQuint");
    slideTo(facebook, acrossPage(_fbpos), 0.75f, 1, "easeOutQuint");
    slideTo(mute, acrossPage(_mutepos), 1.5f, 1, "easeOutQuint");
    slideTo(gplus, acrossPage(_gpluspos), 1, 1);
}

void settingsnew::offerButtons() {
    offerFocus(home);
    offerBack(home);
}

void settingsnew::MovementControl(cv::vec2 position) {
    if (tapped(home, position)) {
        playButtonClick("settingsnew");
        engine().scenes().open("menu");
    }
}
