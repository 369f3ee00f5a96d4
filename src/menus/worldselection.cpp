/*
 * Lays out the world selection screen, flies its parts in and opens the chosen world. onCreate
 * finds and sizes the elements, stands all but the background on the page, starts their tweens and
 * then hides the locks that the stored level count has opened. Taps arrive in MovementControl,
 * which reads that count again, so the locks are only pictures and the tap test is what bars a
 * world.
 */
#include "menus/worldselection.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_elements.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "engine/gui/tween.h"
#include "engine/prefs/pref_store.h"
#include "state/gameEnum.h"

using namespace screenunits;

namespace {

// The element at the size size() gives for this screen, now and after every resize.
cv::GuiTexture* sizedTo(const char* name, cv::vec2 (*size)()) {
    cv::GuiTexture* element = findElement("worldselection", "set-up", name);
    keepSized(element, [size](cv::GuiTexture& e) { fixedSize(e, size().x, size().y); });
    return element;
}

// Every drop waits 1 s, so with a time of 0.5 an element lands at 1.5 s and with 0.75 at 1.75 s.
// Only y is given; the place across comes from placeAcrossPage.
void dropTo(cv::GuiTexture* element, float y, float time) {
    if (element)
        cv::tween::moveTo(element->gameObject(),
                          {{"y", y}, {"time", time}, {"delay", 1}, {"easetype", "easeOutQuint"}});
}

// Both the locks and the taps read the count through here, so they judge by the same stored value.
int levelsUnlocked() { return cv::PrefStore::current().getInt(gameEnum::LevelsUnlocked); }

}  // namespace

void worldselection::onCreate() {
    background = sizedTo("BG", [] { return cv::vec2(static_cast<float>(W()), static_cast<float>(H())); });
    brsh = sizedTo("completetext", [] { return cv::vec2(Pover(1.75f), Hdiv(2)); });
    title = sizedTo("title", [] { return cv::vec2(Pdiv(4), Hdiv(10)); });
    home = sizedTo("home", [] { return cv::vec2(Pdiv(12), Pdiv(12)); });
    mgames = sizedTo("mgames", [] { return cv::vec2(Pdiv(12), Pdiv(12)); });
    fb = sizedTo("facebook", [] { return cv::vec2(Pdiv(5), Hdiv(8)); });
    lvlcombox = sizedTo("innerbox", [] { return cv::vec2(Pover(1.35f), Hover(1.1f)); });
    lvlcomtext = sizedTo("lvltext", [] { return cv::vec2(Pover(2.5f), Pdiv(6)); });
    lvltext = sizedTo("leveltext", [] { return cv::vec2(Pover(2.9f), Hover(5.5f)); });
    lboard = sizedTo("lBorad", [] { return cv::vec2(Pdiv(13), Pover(7.5f)); });
    google = sizedTo("google", [] { return cv::vec2(Pdiv(5), Pdiv(12)); });
    achiev = sizedTo("Achievements", [] { return cv::vec2(Pdiv(13), Pover(7.5f)); });
    world1 = sizedTo("world1", [] { return cv::vec2(Pdiv(3), Pover(3.75f)); });
    world2 = sizedTo("world2", [] { return cv::vec2(Pdiv(3), Pdiv(4)); });
    world3 = sizedTo("world3", [] { return cv::vec2(Pdiv(3), Pdiv(4)); });
    lock2 = sizedTo("lock2", [] { return cv::vec2(Pdiv(10), Pdiv(10)); });
    lock3 = sizedTo("lock3", [] { return cv::vec2(Pdiv(10), Pdiv(10)); });
    // The board, its tiles, locks and buttons are sized on the 16:10 page; they stand on it too.
    for (cv::GuiTexture* e : {brsh, title, home, mgames, fb, lvlcombox, lvlcomtext, lvltext, lboard, google, achiev,
                              world1, world2, world3, lock2, lock3})
        placeAcrossPage(e);

    if (background)
        cv::tween::fadeTo(background->gameObject(),
                          {{"alpha", 1}, {"time", 0.5f}, {"delay", 0}, {"easetype", "easeincubic"}});
    if (title) {
        cv::GameObject& t = title->gameObject();
        cv::tween::fadeTo(t, {{"alpha", 1}, {"time", 1}, {"delay", 0.2f}, {"easetype", "easeincubic"}});
        // Its growth across is a share of the page too, as its size is.
        const float across = 0.1f * static_cast<float>(pageW()) / static_cast<float>(W());
        // With a page 1600 wide on a screen 2000 wide, across is 0.08 against 0.1 for y.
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
    // Needs lock2 and lock3 to be looked up already, so it follows the sizedTo calls.
    checkLocks();
}

void worldselection::checkLocks() {
    const int n = levelsUnlocked();
    // The limits are strict: 5 levels leave both locks, 6 remove the first and 11 remove both.
    // They must match the limits in MovementControl.
    if (n > 5 && lock2 && lock2->shown()) lock2->gameObject().setActive(false);
    if (n > 10 && lock3 && lock3->shown()) lock3->gameObject().setActive(false);
}

void worldselection::offerButtons() {
    // Worlds 2 and 3 take the focus even while locked; a tap on them then does nothing.
    for (const cv::GuiTexture* b : {world1, world2, world3, home, mgames}) offerFocus(b);
    offerBack(home);
}

void worldselection::MovementControl(cv::vec2 position) {
    if (tapped(home, position)) engine().scenes().open("menu");
    if (tapped(world1, position)) engine().scenes().open("world1");
    if (tapped(world2, position) && levelsUnlocked() > 5) engine().scenes().open("world2");
    if (tapped(world3, position) && levelsUnlocked() > 10) engine().scenes().open("world3");
    // The finger is read in every held frame, so without the flag one press would open the link
    // again and again. Nothing here clears it, so later presses do not open it either.
    if (tapped(mgames, position) && !mgamesclicked) {
        links::open(MoreGamesUrl);
        mgamesclicked = true;
    }
}
