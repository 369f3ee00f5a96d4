#pragma once
// The gear lever: dragging a finger down its slot by 2 pixels or more selects reverse,
// dragging it up by 2 pixels or more selects forward again.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class changetexture : public cv::Behaviour {
public:
    cv::GameObject* gear = nullptr;     // the knob
    cv::GuiTexture* gearset = nullptr;  // the slot
    cv::vec2 pos1{0.0f};                // where the current drag began
    bool isup = false;
    bool isdown = false;

    static void describe(cv::TypeBuilder<changetexture>& t) {
        t.field("gear", &changetexture::gear).field("gearset", &changetexture::gearset);
    }

    enum class LeverMove { None, Down, Up };
    // Which way a drag from startHeight to touchHeight (pixels, measured upwards) moves the lever.
    static LeverMove leverMove(float startHeight, float touchHeight);

    void onStart() override;
    void onUpdate() override;
    void onScreenResize() override { layOut(); }

    static bool swipegear;  // lever down: reverse selected
    static bool park;       // never set by this lever

private:
    void moveKnob(LeverMove move);
    // The slot's and the knob's rectangles at this screen size, the knob up or down as the lever is.
    void layOut();
    cv::GuiTexture* knob_ = nullptr;
};
