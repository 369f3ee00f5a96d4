#pragma once
// The on-screen pedals and steering buttons. The accelerator latches: one touch turns it
// on until the brake is touched. The brake is on only in frames in which it is touched.
// The three steering buttons select a state that lasts until another one is touched.
// On a keyboard (or a controller, engine/input/device_input.h) Up turns the accelerator on;
// Down, LeftArrow or a, RightArrow or d hold the brake, left or right button as a finger on
// it would, and letting go of both steering keys presses the straight-ahead button.
#include "engine/gui/gui_texture.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class multitouch : public cv::Behaviour {
public:
    const cv::Texture* AccelDown = nullptr;
    const cv::Texture* AccelUp = nullptr;
    const cv::Texture* BreakDown = nullptr;
    const cv::Texture* BreakUp = nullptr;
    cv::GuiTexture* GDrivee = nullptr;
    cv::GuiTexture* Gbrake = nullptr;
    cv::GuiTexture* Left = nullptr;
    cv::GuiTexture* Right = nullptr;
    cv::GuiTexture* Direct = nullptr;

    static void describe(cv::TypeBuilder<multitouch>& t) {
        t.field("AccelDown", &multitouch::AccelDown)
            .field("AccelUp", &multitouch::AccelUp)
            .field("BreakDown", &multitouch::BreakDown)
            .field("BreakUp", &multitouch::BreakUp)
            .field("GDrivee", &multitouch::GDrivee)
            .field("Gbrake", &multitouch::Gbrake)
            .field("Left", &multitouch::Left)
            .field("Right", &multitouch::Right)
            .field("Direct", &multitouch::Direct);
    }

    void onStart() override;
    void onUpdate() override;
    void onScreenResize() override { layOut(); }
    // One touch or the held pointer at p (pixels from the bottom-left corner).
    void pressAt(cv::vec2 p);

    static bool accelG;    // accelerator on
    static bool deAccelG;  // brake touched this frame
    static bool left;
    static bool right;
    static bool direct;  // straight ahead
    static bool gearG;
    static cv::Ref<cv::GameObject> controls;  // "NewPlayareabtns", the driving controls

private:
    void layOut();                          // the buttons' pixel rectangles at this screen size
    void heldKeys(const cv::Input& input);  // the buttons the arrow keys hold

    bool steeringKeyHeld_ = false;
};
