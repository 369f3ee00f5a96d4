#include "engine/input/input.h"

#include <algorithm>

namespace cv {

const Input::KeyState* Input::findKey(std::string_view name) const {
    for (const KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

bool Input::key(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && k->held;
}

bool Input::keyDown(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && k->held && !k->wasHeld;
}

bool Input::keyUp(std::string_view name) const {
    const KeyState* k = findKey(name);
    return k && !k->held && k->wasHeld;
}

float Input::axis(std::string_view name) const {
    for (const AxisState& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

void Input::newFrame() {
    pointerWasHeld_ = pointerHeld_;
    for (KeyState& k : keys_) k.wasHeld = k.held;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.0f);
    }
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
    keys_.push_back({std::string(name), held, false});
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
            t.deltaPosition += position - t.position;
            t.position = position;
            t.phase = phase;
            return;
        }
    touches_.push_back({fingerId, position, vec2(0.0f), phase});
}

void Input::clear() { *this = Input(); }

} // namespace cv
