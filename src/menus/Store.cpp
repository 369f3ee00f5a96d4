/*
 * Drives the store page with two components: Store animates the page and handles home and more
 * games, Store_RS handles the three purchase buttons. Ownership is read from the preferences, and
 * a tap on a purchase button just passes a product id to the purchases service; neither component
 * writes the unlock keys. Buttons of owned products are hidden when Store_RS is created.
 */
#include "menus/Store.h"

#include "base/button_click.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/links.h"
#include "base/screen_elements.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/services.h"
#include "state/gameEnum.h"

void Store::onCreate() {
    // The title spans the page, centred on screens wider than it.
    storetitle = findElement("Store", "set-up", "storetitle");
    keepSized(storetitle, [](cv::GuiTexture& e) { referenceSizing(e, 1280, 480, {screenunits::pageLeft(), 0}); });
    background = findSized("Store", "BG");
    home = findSized("Store", "home");
    moregames = findSized("Store", "moregames");
    trucks = findSized("Store", "trucks");
    levels = findSized("Store", "levels");
    noads = findSized("Store", "Noads");
    lockTex1 = findSized("Store", "lock1");
    lockTex2 = findSized("Store", "lock2");
    lockTex3 = findSized("Store", "lock3");

    // The background can be null, so it is tested before its object is reached.
    if (background)
        cv::tween::fadeTo(background->gameObject(),
                          {{"alpha", 1}, {"time", 0.5f}, {"delay", 0}, {"easetype", "easeincubic"}});
    slideTo(storetitle, _titlePos, 0.5f, 0, "easeOutQuint");
    slideTo(home, _homepos, 0.5f, 0.5f, "easeinbounce");
    slideTo(moregames, _MGpos, 0.5f, 0.5f, "easeinbounce");
    slideTo(trucks, _truckspos, 0.75f, 0.5f, "easeOutQuint");
    slideTo(levels, _levelspos, 0.75f, 0.5f, "easeOutQuint");
    slideTo(noads, _noadspos, 0.75f, 0.5f, "easeOutQuint");
    slideTo(lockTex1, _lock1pos, 0.75f, 1, "easeOutbounce");
    slideTo(lockTex2, _lock2pos, 0.75f, 1, "easeOutbounce");
    slideTo(lockTex3, _lock3pos, 0.75f, 1, "easeOutbounce");
}

void Store::offerButtons() {
    for (const cv::GuiTexture* b : {home, moregames}) offerFocus(b);
    // Home serves twice: as a focus target like more games, and as the page's back button.
    offerBack(home);
}

void Store::MovementControl(cv::vec2 position) {
    if (tapped(home, position)) {
        playButtonClick("Store");
        engine().scenes().open("menu");
    }
    if (tapped(moregames, position)) {
        cv::Log::info("Moregames");
        links::open(links::moreGamesInStore);
        playButtonClick("Store");
    }
}

// The index ties an id to the button at the same place in MovementControl, so the two lists must
// change together.
const std::array<std::string, 3> Store_RS::productIds = {"com.velquin.cargovane.noads",
                                                         "com.velquin.cargovane.unlockalltrucks",
                                                         "com.velquin.cargovane.unlockalltrucksandlevels"};

bool Store_RS::ownsNoAds() { return cv::PrefStore::current().getString(gameEnum::NoAds) == "true"; }

bool Store_RS::ownsAllTrucks() {
    const cv::PrefStore& prefs = cv::PrefStore::current();
    // One key holding anything but "true" is enough for false, so three trucks out of four do not
    // count.
    for (const std::string* key :
         {&gameEnum::Truck2UnLocked, &gameEnum::Truck3UnLocked, &gameEnum::Truck4UnLocked, &gameEnum::Truck5UnLocked})
        if (prefs.getString(*key) != "true") return false;
    return true;
}

bool Store_RS::ownsAllTrucksAndLevels() {
    // With the four trucks and LevelsUnlocked at 9 the bundle stays on sale; the value has to be
    // exactly 10.
    return ownsAllTrucks() && cv::PrefStore::current().getInt(gameEnum::LevelsUnlocked) == 10;
}

void Store_RS::onCreate() {
    if (!Btn_Buy_NoAds) logUnassigned("Store_RS", "set-up", "Btn_Buy_NoAds");
    if (!Btn_Buy_UnLckAllTrucks) logUnassigned("Store_RS", "set-up", "Btn_Buy_UnLckAllTrucks");
    if (!Btn_Buy_UnLckLvlnTrucks) logUnassigned("Store_RS", "set-up", "Btn_Buy_UnLckLvlnTrucks");
    // Authored for the 1280-pixel page, as the screen's other buttons are; unsized they would
    // cover the home button on small screens.
    for (cv::GuiTexture* b : {Btn_Buy_NoAds, Btn_Buy_UnLckAllTrucks, Btn_Buy_UnLckLvlnTrucks})
        keepSized(b, [](cv::GuiTexture& e) { referenceSizing(e); });
    checkLocks();
    catalogue_.assign(productIds.begin(), productIds.end());
    checkLocks();
}

// Buttons are hidden here and not shown again, so a repeated call gives the same result. Owning
// the four trucks with LevelsUnlocked at 4 hides the truck button but leaves the bundle, which
// also covers levels.
void Store_RS::checkLocks() {
    if (ownsNoAds()) show(Btn_Buy_NoAds, false);
    if (ownsAllTrucks()) show(Btn_Buy_UnLckAllTrucks, false);
    if (ownsAllTrucksAndLevels()) {
        show(Btn_Buy_UnLckAllTrucks, false);
        show(Btn_Buy_UnLckLvlnTrucks, false);
    }
}

void Store_RS::offerButtons() {
    for (const cv::GuiTexture* b : {Btn_Buy_NoAds, Btn_Buy_UnLckAllTrucks, Btn_Buy_UnLckLvlnTrucks}) offerFocus(b);
}

void Store_RS::MovementControl(cv::vec2 position) {
    const std::array<std::pair<cv::GuiTexture*, const char*>, 3> buttons = {{
        {Btn_Buy_NoAds, "Btn_Buy_NoAdds Is Released"},
        {Btn_Buy_UnLckAllTrucks, "Btn_Buy_UnLckAllTrucks Is Released"},
        {Btn_Buy_UnLckLvlnTrucks, "Btn_Buy_UnLckLvlnTrucks Is Released"},
    }};
    for (size_t i = 0; i < buttons.size(); ++i) {
        cv::GuiTexture* button = buttons[i].first;
        // Unassigned buttons were reported at set-up and are skipped here. Testing shown() keeps a
        // tap on the place of a hidden button from buying a product that is already owned.
        if (!button || !button->shown() || !tapped(button, position)) continue;
        cv::Log::info(buttons[i].second);
        // The call returns no result, so nothing is unlocked or hidden at this point.
        cv::services::purchases().buy(productIds[i]);
    }
}
