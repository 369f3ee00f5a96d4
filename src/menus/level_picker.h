#pragma once
// The level picker of class selectlevel: a marker "leveln" for every level stands on a
// strip of pages (Bikes) that two page buttons slide sideways; tapping the marker of an
// open level arms it and goes through the loading scene to the truck selection. The lock
// markers "lock2" onwards disappear once their level is open.
#include <array>
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/collision.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "state/selectlevel.h"

class LevelPicker : public selectlevel {
public:
    cv::vec3 _inithomepos{-2, 0.05f, 1}, _homepos{0.038f, 0.14f, 1};
    cv::vec3 _inittitlepos{0.28f, 1.57f, 0}, _titlepos{0.28f, 0.807f, 0};
    cv::GameObject* Bikes = nullptr;  // the page strip
    int increase = 30;                // width of one page along x
    int totalBikes = 8;               // number of pages
    int clickCount = 0;               // current page
    cv::GuiStyle next, prev;

    static void describe(cv::TypeBuilder<LevelPicker>& t) {
        t.field("Bikes", &LevelPicker::Bikes)
            .field("increase", &LevelPicker::increase)
            .field("totalBikes", &LevelPicker::totalBikes)
            .field("next", &LevelPicker::next)
            .field("prev", &LevelPicker::prev);
    }

    // Arms level qvcurrentlevel (the caller sets it), stores its scene name and goes through
    // the loading scene to the truck selection.
    static void loadGame(const std::string& levelName);
    // Whether level n can be picked: level 1 always, level n once LevelsUnlocked reaches n.
    static bool open(int n);

    void onCreate() override;
    void onUpdate() override;
    void onGui() override;
    void checklocks();

private:
    void MovementControl(cv::vec2 position);
    void nextPage();
    void previousPage();

    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* title = nullptr;
    std::array<cv::GameObject*, levelCount> markers_{};  // "level1" onwards, found at set-up
    cv::Ray ray;
    cv::RaycastHit hit;
};
