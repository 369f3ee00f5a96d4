#include "menus/worldselection.h"

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "base/screen_elements.h"
#include "engine/gui/tween.h"
#include "engine/prefs/pref_store.h"
#include "state/gameEnum.h"

using namespace screenunits;

namespace {

cv::GuiTexture* sizedTo(const char* name, float width, float height) {
    cv::GuiTexture* element = findElement("worldselection", "set-up", name);
    if (element) fixedSize(*element, width, height);
    return element;
}

void dropTo(cv::GuiTexture* element, float y, float time) {
    if (element)
        cv::tween::moveTo(element->gameObject(), {{"y", y}, {"time", time}, {"delay", 1}, {"easetype", "easeOutQuint"}});
}

int levelsUnlocked() { return cv::PrefStore::current().getInt(gameEnum::LevelsUnlocked); }

} // namespace

void worldselection::onCreate() {
    const float w = static_cast<float>(W()), h = static_cast<float>(H());
    background = sizedTo("BG", w, h);
    brsh = sizedTo("completetext", Pover(1.75f), Hdiv(2));
    title = sizedTo("title", Pdiv(4), Hdiv(10));
    home = sizedTo("home", Pdiv(12), Pdiv(12));
    mgames = sizedTo("mgames", Pdiv(12), Pdiv(12));
    fb = sizedTo("facebook", Pdiv(5), Hdiv(8));
    lvlcombox = sizedTo("innerbox", Pover(1.35f), Hover(1.1f));
    lvlcomtext = sizedTo("lvltext", Pover(2.5f), Pdiv(6));
    lvltext = sizedTo("leveltext", Pover(2.9f), Hover(5.5f));
    lboard = sizedTo("lBorad", Pdiv(13), Pover(7.5f));
    google = sizedTo("google", Pdiv(5), Pdiv(12));
    achiev = sizedTo("Achievements", Pdiv(13), Pover(7.5f));
    world1 = sizedTo("world1", Pdiv(3), Pover(3.75f));
    world2 = sizedTo("world2", Pdiv(3), Pdiv(4));
    world3 = sizedTo("world3", Pdiv(3), Pdiv(4));
    lock2 = sizedTo("lock2", Pdiv(10), Pdiv(10));
    lock3 = sizedTo("lock3", Pdiv(10), Pdiv(10));
    // The board, its tiles, locks and buttons are sized on the 16:10 page; they stand on it too.
    for (cv::GuiTexture* e : {brsh, title, home, mgames, fb, lvlcombox, lvlcomtext, lvltext, lboard, google, achiev,
                              world1, world2, world3, lock2, lock3})
        placeAcrossPage(e);

    if (background)
        cv::tween::fadeTo(background->gameObject(), {{"alpha", 1}, {"time", 0.5f}, {"delay", 0}, {"easetype", "easeincubic"}});
    if (title) {
        cv::GameObject& t = title->gameObject();
        cv::tween::fadeTo(t, {{"alpha", 1}, {"time", 1}, {"delay", 0.2f}, {"easetype", "easeincubic"}});
        // Its growth across is a share of the page too, as its size is.
        const float across = 0.1f * static_cast<float>(pageW()) / static_cast<float>(W());
        cv::tween::scaleTo(t, {{"x", across}, {"y", 0.1f}, {"time", 1}, {"delay", 0}, {"easetype", "easeOutElastic"}});
        cv::tween::moveTo(t, {{"y", _titlePos}, {"time", 1}, {"delay", 0}, {"easetype", "easeOutElastic"}});
    }
    dropTo(lvlcombox, _lvlconboxpos, 0.5f);
    dropTo(home, _homepos, 0.5f);
    dropTo(mgames, _mgamespos, 1);
    dropTo(fb, _fbpos, 0.5f);
    dropTo(lvlcomtext, _lvlcomtxtpos, 0.5f);
    dropTo(lvltext, _lvltxtpos, 0.5f);
    dropTo(lboard, _lboardpos, 0.5f);
    dropTo(google, _googlepos, 0.5f);
    dropTo(achiev, _achpos, 0.5f);
    dropTo(brsh, _brshpos, 0.5f);
    dropTo(world1, _world1pos, 0.75f);
    dropTo(world2, _world2pos, 0.75f);
    dropTo(world3, _world3pos, 0.75f);
    dropTo(lock2, _lock2pos, 0.75f);
    dropTo(lock3, _lock3pos, 0.75f);
    checkLocks();
}

void worldselection::checkLocks() {
    const int n = levelsUnlocked();
    if (n > 5 && lock2 && lock2->shown()) lock2->gameObject().setActive(false);
    if (n > 10 && lock3 && lock3->shown()) lock3->gameObject().setActive(false);
}

void worldselection::MovementControl(cv::vec2 position) {
    if (tapped(home, position)) engine().scenes().open("menu");
    if (tapped(world1, position)) engine().scenes().open("world1");
    if (tapped(world2, position) && levelsUnlocked() > 5) engine().scenes().open("world2");
    if (tapped(world3, position) && levelsUnlocked() > 10) engine().scenes().open("world3");
    if (tapped(mgames, position) && !mgamesclicked) {
        links::open(MoreGamesUrl);
        mgamesclicked = true;
    }
}
