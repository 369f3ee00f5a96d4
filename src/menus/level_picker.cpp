/*
 * Lets the player page through a strip of level markers and pick one by a ray from the tap.
 * onCreate caches the markers and hides the locks of open levels; onUpdate passes each press to
 * MovementControl, which checks the stored progress again before it sets qvcurrentlevel and calls
 * loadGame. onGui draws the page buttons, whose handlers slide Bikes. Paging rests on two values
 * that have to agree, clickCount and the strip's x.
 */
#include "menus/level_picker.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_elements.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "base/tap_screen.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/tween.h"
#include "engine/physics/physics.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "state/Loading.h"
#include "state/gameEnum.h"
#include "state/level_rules.h"

using namespace screenunits;

// The level's own scene name goes into qvlevelname, while Loading::levelName gets the truck
// selection, so the loading scene leads there first and not straight to the level.
void LevelPicker::loadGame(const std::string& levelName) {
    qvlevelname = levelName;
    armLevel(qvcurrentlevel);
    Loading::levelName = "TruckSelection";
    cv::Engine::current().scenes().open("Loading");
}

bool LevelPicker::open(int n) { return n == 1 || cv::PrefStore::current().getInt(gameEnum::LevelsUnlocked) >= n; }

void LevelPicker::onCreate() {
    home = findElement("selectlevel", "set-up", "home");
    place(home, _inithomepos);
    keepSized(home, [](cv::GuiTexture& e) { referenceSizing(e); });
    slideTo(home, _homepos, 0.5f, 1, "easeOutQuint");
    title = findElement("selectlevel", "set-up", "title");
    // The title keeps its place on the 16:10 page at every aspect.
    place(title, acrossPage(_inittitlepos));
    keepOnPage(title, PageAxes::X);
    keepSized(title, [](cv::GuiTexture& e) { referenceSizing(e); });
    slideTo(title, acrossPage(_titlepos), 0.5f, 0, "easeOutBounce");
    if (!Bikes) cv::Log::error("selectlevel: set-up: the field Bikes names no object; the page buttons do nothing");
    // Level n sits in slot n - 1. A level without a marker in the scene leaves a null there.
    for (int n = 1; n <= levelCount; ++n)
        markers_[static_cast<size_t>(n - 1)] = world().find("level" + std::to_string(n));
    checklocks();
}

void LevelPicker::checklocks() {
    // Starts at 2 because level 1 is open whatever the store holds and so needs no lock.
    for (int n = 2; n <= levelCount; ++n) {
        cv::GameObject* lock = world().find("lock" + std::to_string(n));
        if (!lock)
            cv::Log::error("selectlevel: checklocks: no object named \"lock" + std::to_string(n) + "\"");
        else if (open(n))
            lock->setActive(false);
    }
}

void LevelPicker::onUpdate() {
    // The ring goes round the whole tile: a tile stands about 0.28 of the screen's height.
    const float tile = 0.28f * static_cast<float>(screenunits::H());
    for (const cv::GameObject* marker : markers_) offerFocus(marker, tile);
    offerFocus(home);
    offerBack(home);
    if (auto point = tapPoint(engine().input(), TapMode::Press)) MovementControl(*point);
}

void LevelPicker::MovementControl(cv::vec2 position) {
    const cv::Camera* camera = cv::Camera::main();
    // The home button is tested in screen space and works without a camera; only the markers need
    // the ray.
    if (camera) ray = camera->screenPointToRay(position, W(), H());
    if (tapped(home, position)) engine().scenes().open("menu");
    if (!camera || !cv::Physics::raycast(ray, hit) || !hit.gameObject) return;
    const std::string& name = hit.gameObject->name();
    for (int n = 1; n <= levelCount; ++n) {
        // The whole name is compared, so "level1" is not taken for "level12".
        if (name != "level" + std::to_string(n)) continue;
        if (!open(n)) return;
        qvcurrentlevel = n;
        loadGame(levelrules::sceneName(n));
        return;
    }
}

void LevelPicker::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    const float side = Wdiv(7);
    const cv::GuiRect nextButton{Wover(1.18f), Hover(2.4f), side, side}, prevButton{Wover(40), Hover(2.4f), side, side};
    // With 8 pages the next button shows for clickCount 0 to 6 and the previous button from 1
    // upwards, so neither leads past an end of the strip.
    if (clickCount < totalBikes - 1) {
        offerFocus(nextButton, &next);
        if (gui->button(nextButton, "", next)) nextPage();
    }
    if (clickCount >= 1) {
        offerFocus(prevButton, &prev);
        if (gui->button(prevButton, "\t", prev)) previousPage();
    }
}

// The target is worked out from the page number, not from the present x: page 3 at a width of 30
// goes to x -90, even if the strip is still sliding when the button is pressed. A strip at x 0
// shows the first page, so the count is set to 1 whatever it held before.
void LevelPicker::nextPage() {
    if (!Bikes) return;
    clickCount += 1;
    const float x = Bikes->transform().position().x;
    if (x == 0) clickCount = 1;
    if (x != -300) cv::tween::moveTo(*Bikes, {{"x", -static_cast<float>(clickCount * increase)}, {"time", 0.5f}});
}

void LevelPicker::previousPage() {
    if (!Bikes) return;
    const float x = Bikes->transform().position().x;
    // At x 0 the first page is already showing, so this returns before the count can drop below
    // it.
    if (x == 0) return;
    clickCount -= 1;
    // From rest at x -60 on page 2 the strip goes to -30. Once the count reaches 0 the target is
    // exactly 0, the value both handlers test for.
    const float to = clickCount > 0 ? x + static_cast<float>(increase) : 0.0f;
    cv::tween::moveTo(*Bikes, {{"x", to}, {"time", 0.5f}});
}
