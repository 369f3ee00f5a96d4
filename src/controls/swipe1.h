#pragma once
// A gear gate worked by swipes: press on the gate, move, release, and the knob jumps left,
// right (park), up or down. The rules compare the last press with the last release, so they
// keep holding every frame until the next press.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class swipe1 : public cv::Behaviour {
public:
    cv::GuiTexture* gear = nullptr;     // the knob
    cv::GuiTexture* gearset = nullptr;  // the gate
    bool isclicked = false;
    cv::vec2 pos1{0.0f};  // pointer at the last press
    cv::vec2 pos2{0.0f};  // pointer at the last release
    bool isdown = false;
    bool isright = false;
    bool isup = false;

    static void describe(cv::TypeBuilder<swipe1>& t) {
        t.field("gear", &swipe1::gear).field("gearset", &swipe1::gearset);
    }

    static constexpr float minSwipe = 80;  // pixels; a swipe must be longer in its direction

    void onStart() override;
    void onUpdate() override;
    // The swipe rules for the last press and release.
    void applySwipe();

    static bool swipegear;  // knob down
    static bool park;       // knob in the park position (right)

private:
    void placeKnob(float x, float y);
};
