/*
 * Stores what the input sources write and answers reads either for the frame or for the physics
 * step. newFrame moves the current state into the "was" fields, the sources write, and latchFrame
 * adds the frame's presses and releases to the step latches. Between stepBegins and stepEnds the
 * edge reads use those latches, and stepEnds empties them so that the next step does not see the
 * same press again.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace cv {

// The result points into keys_, which setKey can grow, so it must not be kept across a write.
const Input::KeyState* Input::findKey(std::string_view name) const {
    for (const KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

bool Input::key(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && (k->held || (inStep_ && k->step.down));
}

bool Input::keyDown(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && (inStep_ ? k->step.down : k->held && !k->wasHeld);
}

bool Input::keyUp(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && (inStep_ ? k->step.up : !k->held && k->wasHeld);
}

void Input::noteButtonRead(std::string_view name) const {
    if (std::find(buttonsRead_.begin(), buttonsRead_.end(), name) == buttonsRead_.end())
        buttonsRead_.emplace_back(name);
}

bool Input::buttonInUse(std::string_view name) const {
    return std::find(buttonsRead_.begin(), buttonsRead_.end(), name) != buttonsRead_.end();
}

float Input::axis(std::string_view name) const {
    for (const AxisState& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

void Input::newFrame() {
    pointerWasHeld_ = pointerHeld_;
    for (KeyState& k : keys_) k.wasHeld = k.held;
    // Ended touches stay readable for one frame. They must go before the loop below, which would
    // turn them back into Stationary ones.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.0f);
    }
    // Follows the touch loop so that the phase set here survives it. The else keeps press and
    // release one frame apart.
    if (madeTap_ == MadeTap::Pressed) {
        madeTap_ = MadeTap::None;
        pointerHeld_ = false;
        setTouch(madeTapFinger_, TouchPhase::Ended, madeTapPoint_);
    } else if (madeTap_ == MadeTap::Queued) {
        madeTap_ = MadeTap::Pressed;
        pointer_ = madeTapPoint_;
        pointerHeld_ = true;
        setTouch(madeTapFinger_, TouchPhase::Began, madeTapPoint_);
    }
}

void Input::tapAt(vec2 position) {
    if (pointerHeld_ || madeTap_ != MadeTap::None) return;
    madeTap_ = MadeTap::Queued;
    madeTapPoint_ = position;
    madeTapFinger_ = 0;
    // Takes the lowest free id: with fingers 0 and 1 down, the tap gets 2.
    while (
        std::any_of(touches_.begin(), touches_.end(), [this](const Touch& t) { return t.fingerId == madeTapFinger_; }))
        ++madeTapFinger_;
}

void Input::latchFrame() {
    // Adds to the latch instead of replacing it, because several frames can pass before a step.
    stepPointer_.down |= pointerHeld_ && !pointerWasHeld_;
    stepPointer_.up |= !pointerHeld_ && pointerWasHeld_;
    for (KeyState& k : keys_) {
        k.step.down |= k.held && !k.wasHeld;
        k.step.up |= !k.held && k.wasHeld;
    }
}

void Input::stepEnds() {
    inStep_ = false;
    stepPointer_ = {};
    for (KeyState& k : keys_) k.step = {};
}

void Input::setPointer(vec2 position, bool held) {
    pointer_ = position;
    pointerHeld_ = held;
}

void Input::setKey(std::string_view name, bool held) {
    for (KeyState& k : keys_)
        if (k.name == name) {
            k.held = held;
            return;
        }
    keys_.push_back({std::string(name), held, false, {}});
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    for (AxisState& a : axes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes_.push_back({std::string(name), value});
}

void Input::setTouch(int fingerId, TouchPhase phase, vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) {
            // Several moves in one frame add up: from 10 to 14 to 19 gives 9.
            t.deltaPosition += position - t.position;
            t.position = position;
            t.phase = phase;
            return;
        }
    touches_.push_back({fingerId, position, vec2(0.0f), phase});
}

void Input::clear() { *this = Input(); }

}  // namespace cv
