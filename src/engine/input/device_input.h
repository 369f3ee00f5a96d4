#pragma once
// The keyboard and the game controller as the game sees them, whoever reports them (the
// window, or a scenario file's "key" and "pad" lines), so both give exactly the same input.
//
// Keys are held under their names (UpArrow, DownArrow, LeftArrow, RightArrow, PageUp,
// PageDown, Space, Escape, Return, Tab, Shift, and the letters "a" to "z"); Space also
// holds the button "Jump". "Horizontal" (RightArrow or d minus LeftArrow or a) and
// "Vertical" (UpArrow or w minus DownArrow or s) move towards the pressed value and back to
// 0 at 3 units a second; an analog value (the left stick, a scenario's "axis") wins when
// it is pushed further.
//
// Controller: the left stick sets both axes and, pushed more than half way sideways, holds
// LeftArrow or RightArrow; the right trigger holds UpArrow and the left trigger DownArrow
// (both also drive "Vertical"); the d-pad holds the arrows; A holds Return, B and Start
// hold Escape; the right shoulder PageUp, the left PageDown; the right stick is the
// device's tilt (x sideways, y forwards).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace cv {

enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Names as scenario files write them: a, b, x, y, back, start, leftshoulder, rightshoulder,
// dpup, dpdown, dpleft, dpright; leftx, lefty, rightx, righty, lefttrigger, righttrigger.
std::optional<PadButton> padButtonNamed(std::string_view name);
std::optional<PadAxis> padAxisNamed(std::string_view name);

class DeviceInput {
public:
    static constexpr float kAxisSpeed = 3;  // units per second
    static constexpr float kStickHoldsKey = 0.5f;
    static constexpr float kTriggerPressed = 0.5f;

    explicit DeviceInput(Input& input) : input_(input) {}

    // At the start of each frame, before the frame's events.
    void beginFrame() { pressedThisFrame_.clear(); }
    // Each returns false when it would release a key that went down earlier in this frame:
    // the caller hands the event in again next frame, so a press and its release never
    // fall into one frame.
    bool key(std::string_view name, bool held);
    bool padButton(PadButton button, bool held);
    // Sticks from -1 to 1 (up and right positive), triggers from 0 to 1.
    bool padAxis(PadAxis axis, float value);
    void padRemoved();
    // An analog value of "Horizontal" or "Vertical" from elsewhere than the pad.
    void setAnalog(std::string_view axis, float value);
    // Once a frame, after the events: the named axes.
    void updateAxes(float dt);

private:
    bool padKey(std::string_view name);  // the key follows the pad's buttons and stick

    Input& input_;
    std::vector<std::string> pressedThisFrame_;
    std::vector<PadButton> padHeld_;
    std::vector<std::string_view> padKeys_;  // the keys the pad holds now
    vec2 stick_{0.0f};
    vec2 triggers_{0.0f};  // left, right
    vec2 analog_{0.0f};
    vec2 keyAxes_{0.0f};
};

}  // namespace cv
