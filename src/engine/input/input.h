#pragma once
// What the player does this frame: the primary pointer, touches, keys, named axes and
// buttons, and device tilt. Input sources (the window, a scenario file) write it at the
// start of each frame; scripts read it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    vec2 position{0.0f};       // pixels from the bottom-left corner
    vec2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary pointer (mouse, or the first finger).
    vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerHeld_ && !pointerWasHeld_; }
    bool pointerUp() const { return !pointerHeld_ && pointerWasHeld_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // A named axis in [-1, 1] ("Horizontal", "Vertical"); a named button is a held key ("Jump").
    float axis(std::string_view name) const;
    bool button(std::string_view name) const { return key(name); }
    bool buttonDown(std::string_view name) const { return keyDown(name); }
    vec3 acceleration() const { return acceleration_; }

    // Written by input sources.
    void newFrame();
    void setPointer(vec2 position, bool held);
    void movePointer(vec2 position) { pointer_ = position; }
    void setKey(std::string_view name, bool held);
    void setAxis(std::string_view name, float value);
    // Starts, moves, holds or ends a finger; a finger that has ended goes at the next frame.
    void setTouch(int fingerId, TouchPhase phase, vec2 position);
    void setAcceleration(vec3 value) { acceleration_ = value; }
    void clear();

private:
    struct KeyState {
        std::string name;
        bool held = false;
        bool wasHeld = false;
    };
    struct AxisState {
        std::string name;
        float value = 0;
    };
    const KeyState* findKey(std::string_view name) const;

    vec2 pointer_{0.0f};
    bool pointerHeld_ = false;
    bool pointerWasHeld_ = false;
    std::vector<Touch> touches_;
    std::vector<KeyState> keys_;
    std::vector<AxisState> axes_;
    vec3 acceleration_{0.0f};
};

} // namespace cv
