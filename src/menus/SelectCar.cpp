/*
 * Runs the truck showroom around one index, clickCount, the truck in front. onCreate places the
 * elements and brings the unlock keys up to date; onUpdate clamps the index, offers the focus
 * targets and tests a tap against the arrows, home and the models. An arrow leads to
 * TruckPosition, which slides the row and updates the lock overlays; a model leads to pick, which
 * opens the store or stores the choice and starts loading.
 */
#include "menus/SelectCar.h"

#include "base/button_click.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_elements.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "base/tap_screen.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"
#include "engine/physics/physics.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "state/Loading.h"
#include "state/gameEnum.h"
#include "state/selectlevel.h"

namespace {
constexpr float kRayLength = 20;
}

// The order is that of the row: clickCount indexes this table, and the overlay for entry i is
// TruckLock[i - 1], so the first truck has none.
const std::array<SelectCar::Truck, SelectCar::truckCount> SelectCar::trucks = {{
    {"truck1_CV1 1", "truck1_CVNew", nullptr, 0},
    {"truck1_CV2 1", "truck1_CVNew1", &gameEnum::Truck2UnLocked, -30},
    {"truck1_CV3 1", "truck1_CVNew2", &gameEnum::Truck3UnLocked, -60},
    {"truck1_CV4 1", "truck1_CVNew3", &gameEnum::Truck4UnLocked, -90},
    {"truck1_CV5 1", "truck1_CVNew5", &gameEnum::Truck5UnLocked, -122},
}};

void SelectCar::CheckMyTruckLocks() {
    cv::PrefStore& prefs = cv::PrefStore::current();
    const int n = prefs.getInt(gameEnum::LevelsUnlocked);
    // At LevelsUnlocked 6 the thresholds 3 and 5 are met, so entries 1 and 2 are granted. Below
    // its threshold a key is left as it is, and the next loop fills in absent keys only, so a
    // truck once granted is not taken back here.
    const int thresholds[] = {3, 5, 7, 9};
    for (int i = 0; i < 4; ++i)
        if (n >= thresholds[i]) prefs.setString(*trucks[static_cast<size_t>(i + 1)].key, "true");
    for (int i = 1; i < truckCount; ++i) {
        const std::string& key = *trucks[static_cast<size_t>(i)].key;
        if (!prefs.hasKey(key)) prefs.setString(key, "false");
    }
}

bool SelectCar::unlocked(const Truck& truck) {
    // The null test has to come first, since the free truck has no key to read.
    return !truck.key || cv::PrefStore::current().getString(*truck.key) == "true";
}

// Shares of the 16:10 page fitted into the screen, not of W and H, so the round arrows stay
// round at 4:3 and 21:9 as the other elements of this screen do.
void SelectCar::Sizer(const char* Name, float textureWidth, float textureHeight) {
    keepSized(findElement("SelectCar", "set-up", Name), [this, textureWidth, textureHeight](cv::GuiTexture& element) {
        const float pageWidth = static_cast<float>(screenunits::pageW());
        // On a page 1600 wide the height is 1600 * 800 / 1280 = 1000, so a 160 by 188 arrow
        // becomes 200 by 235, scaled by 1.25 both ways.
        const float pageHeight = pageWidth * buildTexPageHeight / buildTexPageWidth;
        element.pixelInset = {0, 0, textureWidth / buildTexPageWidth * pageWidth,
                              textureHeight / buildTexPageHeight * pageHeight};
    });
}

void SelectCar::onCreate() {
    homebtn = findElement("SelectCar", "set-up", "home");
    place(homebtn, _inithomepos);
    keepSized(homebtn, [](cv::GuiTexture& e) { referenceSizing(e); });
    slideTo(homebtn, _homepos, 0.5f, 0.5f, "easeOutQuint");

    for (cv::GuiTexture* caption : {UnLockText2, UnLockText4, UnLockText6, UnLockText8})
        keepSized(caption, [](cv::GuiTexture& e) { referenceSizing(e); });

    Btn_Next_Gui = findElement("SelectCar", "set-up", "Nextbtn");
    Btn_Prev_Gui = findElement("SelectCar", "set-up", "Prevbtn");
    Sizer("Nextbtn", 160, 188);
    Sizer("Prevbtn", 160, 188);
    place(Btn_Next_Gui, Btn_Next_Pos);
    place(Btn_Prev_Gui, Btn_Prev_Pos);

    title = findElement("SelectCar", "set-up", "title");
    // The title keeps its place on the 16:10 page at every aspect.
    place(title, acrossPage(_inittitlepos));
    keepOnPage(title, PageAxes::X);
    keepSized(title, [](cv::GuiTexture& e) { referenceSizing(e); });
    slideTo(title, acrossPage(_titlepos), 0.5f, 0, "easeOutbounce");

    if (!Trucks) logUnassigned("SelectCar", "set-up", "Trucks");
    if (TruckLock.size() != 4) cv::Log::error("SelectCar: set-up: TruckLock needs the four lock overlays");
    for (cv::GuiTexture* lock : TruckLock) {
        if (!lock) continue;
        keepSized(lock, [](cv::GuiTexture& e) { referenceSizing(e); });
        // The free first truck starts in front, so the overlays stay hidden until TruckPosition
        // shows one.
        show(lock, false);
    }
    for (size_t i = 0; i < trucks.size(); ++i) models_[i] = world().find(trucks[i].model);
    CheckMyTruckLocks();
}

void SelectCar::onUpdate() {
    // A tap further down can take clickCount to 5 or -1; clamping it at the top of the next update
    // keeps the models_ index valid.
    if (clickCount >= 4) clickCount = 4;
    show(Btn_Next_Gui, clickCount < 4);
    if (clickCount <= 0) clickCount = 0;
    show(Btn_Prev_Gui, clickCount > 0);
    // The keys and the controller reach the arrows, the truck in front and home.
    offerFocus(Btn_Prev_Gui);
    offerFocus(models_[static_cast<size_t>(clickCount)], static_cast<float>(screenunits::H()) / 3);
    offerFocus(Btn_Next_Gui);
    offerFocus(homebtn);
    offerBack(homebtn);

    const std::optional<cv::vec2> point = tapPoint(engine().input(), TapMode::Press);
    if (!point) return;
    if (tapped(Btn_Next_Gui, *point)) {
        clickCount += 1;
        TruckPosition();
    }
    if (tapped(Btn_Prev_Gui, *point)) {
        playButtonClick("SelectCar");
        clickCount -= 1;
        TruckPosition();
    }
    MovementControl(*point);

    cv::RaycastHit hit;
    // The ray reaches 20 units and the truck is recognised by name, so the model names in the
    // table must match the objects in the scene.
    if (!cv::Physics::raycastFromScreen(*point, hit, kRayLength) || !hit.gameObject) return;
    for (const Truck& truck : trucks)
        if (hit.gameObject->name() == truck.model) pick(truck);
}

void SelectCar::MovementControl(cv::vec2 position) {
    if (tapped(homebtn, position)) {
        playButtonClick("SelectCar");
        engine().scenes().open("menu");
    }
}

void SelectCar::pick(const Truck& truck) {
    if (!unlocked(truck)) {
        engine().scenes().open("Store");
        return;
    }
    selectedbike = truck.templateName;
    // The first truck, which has no key, and the third are picked without this log line; the
    // choice itself works the same way for them.
    if (truck.key && truck.key != &gameEnum::Truck3UnLocked)
        cv::Log::info(std::string(truck.templateName) + " got selected");
    goToOtherLevel();
}

void SelectCar::TruckPosition() {
    // An index out of range moves nothing, and the row stays put until the next update clamps it.
    if (clickCount < 0 || clickCount >= truckCount) return;
    if (Trucks)
        cv::tween::moveTo(*Trucks, {{"x", trucks[static_cast<size_t>(clickCount)].x},
                                    {"time", 1},
                                    {"delay", 0.2f},
                                    {"easetype", cv::EaseType::EaseOutBack}});
    for (size_t i = 0; i < TruckLock.size(); ++i) {
        const size_t truck = i + 1;
        // With clickCount 2 just TruckLock[1] can show, while the third truck is locked. The
        // comparison comes first and also guards the table: clickCount is below 5 here, so a
        // longer overlay list cannot index past the last truck.
        show(TruckLock[i], static_cast<int>(truck) == clickCount && !unlocked(trucks[truck]));
    }
}

void SelectCar::goToOtherLevel() {
    Loading::levelName = selectlevel::qvlevelname.value_or("");
    engine().scenes().open("Loading");
}
