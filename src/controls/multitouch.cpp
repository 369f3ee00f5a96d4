/*
 * Turns touches, the held pointer and the driving keys into shared pedal and steering flags. Each
 * frame onUpdate hands every active contact to pressAt, which tests it against the rectangles set
 * by layOut; heldKeys joins the same path by pressing at button centres. The flags are static, so
 * steerworking reads them without a pointer to this object.
 */
#include "controls/multitouch.h"

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "engine/scene/engine.h"

using namespace screenunits;

namespace {

bool inside(const cv::GuiTexture* element, cv::vec2 p) { return element && element->hitTest(p); }

void show(cv::GuiTexture* element, const cv::Texture* texture) {
    if (element) element->texture = texture;
}

void setRect(cv::GuiTexture* element, const char* name, cv::vec4 rect) {
    if (element)
        element->pixelInset = rect;
    else
        logUnassigned("multitouch", "start", name);
}

bool active(const cv::Touch& t) { return t.phase != cv::TouchPhase::Ended && t.phase != cv::TouchPhase::Canceled; }

}  // namespace

void multitouch::onStart() {
    gearG = false;
    controls = findObject("multitouch", "start", "NewPlayareabtns");
    layOut();
    left = false;
    right = false;
    direct = true;
    accelG = false;
    deAccelG = false;
}

void multitouch::layOut() {
    const float W = static_cast<float>(screenunits::W());
    setRect(GDrivee, "GDrivee", {0, 0, Wdiv(14), Hover(4.5f)});
    setRect(Gbrake, "Gbrake", {0, 0, Wdiv(10), Hdiv(8)});
    setRect(Left, "Left", {-W * 0.7f, 0, Wdiv(10), Hdiv(10)});
    setRect(Right, "Right", {-W * 0.5f, 0, Wdiv(10), Hdiv(10)});
    setRect(Direct, "Direct", {-W * 0.6f, 150, Wdiv(10), Hdiv(10)});
}

void multitouch::onUpdate() {
    const cv::Input& input = engine().input();
    // Cleared before the presses are read, so that any contact still on the brake sets it again
    // below; accelG is left alone and carries over.
    deAccelG = false;
    for (const cv::Touch& t : input.touches())
        if (active(t)) pressAt(t.position);
    if (input.pointerHeld()) pressAt(input.pointerPosition());
    if (input.pointerUp()) {
        show(GDrivee, AccelUp);
        show(Gbrake, BreakUp);
    }
    heldKeys(input);
    // Read after heldKeys, because a brake press there clears accelG; with Up and Down both held,
    // both flags end up true.
    if (input.key("UpArrow")) accelG = true;
    if (input.key("DownArrow")) deAccelG = true;
}

void multitouch::heldKeys(const cv::Input& input) {
    // Down is also a finger on the brake: it lets the accelerator go (unless Up is held too).
    if (input.key("DownArrow") && Gbrake) pressAt(Gbrake->screenRect().centre());
    const bool leftKey = input.key("LeftArrow") || input.key("a");
    const bool rightKey = input.key("RightArrow") || input.key("d");
    if (leftKey && Left) pressAt(Left->screenRect().centre());
    if (rightKey && Right) pressAt(Right->screenRect().centre());
    // steeringKeyHeld_ still holds the previous frame's state here, so releasing the keys presses
    // Direct once. Without that test, a side chosen by touch would be reset in every frame without
    // a key.
    if (!leftKey && !rightKey && steeringKeyHeld_ && Direct) pressAt(Direct->screenRect().centre());
    steeringKeyHeld_ = leftKey || rightKey;
}

// Does nothing while the panel is gone or hidden. The tests are not exclusive: where buttons
// overlap, the later one decides.
void multitouch::pressAt(cv::vec2 p) {
    const cv::GameObject* panel = controls.get();
    if (!panel || !panel->activeInHierarchy()) return;
    if (inside(GDrivee, p)) {
        show(GDrivee, AccelDown);
        accelG = true;
    }
    if (inside(Gbrake, p)) {
        accelG = false;
        show(Gbrake, BreakDown);
        deAccelG = true;
    }
    if (inside(Left, p)) {
        left = true;
        right = false;
        direct = false;
    }
    if (inside(Right, p)) {
        left = false;
        right = true;
        direct = false;
    }
    if (inside(Direct, p)) {
        left = false;
        right = false;
        direct = true;
    }
}
