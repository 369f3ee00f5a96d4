#pragma once
// What the player does this frame: the primary pointer, touches, keys, named axes and
// buttons, and device tilt. Input sources (the window, a scenario file) write it at the
// start of each frame; scripts read it.
//
// Read inside a physics step, a press or release (pointerDown/Up, keyDown/Up) means "since
// the last step", and a pointer or key pressed since then counts as held: a quick tap that
// began and ended in frames without a step still reaches the first step that follows, once.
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
    bool pointerHeld() const { return pointerHeld_ || (inStep_ && stepPointer_.down); }
    bool pointerDown() const { return inStep_ ? stepPointer_.down : pointerHeld_ && !pointerWasHeld_; }
    bool pointerUp() const { return inStep_ ? stepPointer_.up : !pointerHeld_ && pointerWasHeld_; }
    // The pointer press of this frame is a tap the game made itself (tapAt), not a finger's.
    bool pointerTapMade() const { return madeTap_ == MadeTap::Pressed; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // A named axis in [-1, 1] ("Horizontal", "Vertical"); a named button is a held key ("Jump").
    float axis(std::string_view name) const;
    bool button(std::string_view name) const {
        noteButtonRead(name);
        return key(name);
    }
    bool buttonDown(std::string_view name) const {
        noteButtonRead(name);
        return keyDown(name);
    }
    // A script of the open scene has read the named button since the scene loaded.
    bool buttonInUse(std::string_view name) const;
    vec3 acceleration() const { return acceleration_; }

    // Written by input sources.
    void newFrame();
    void setPointer(vec2 position, bool held);
    // Moves the pointer (held or not); it stays on a tap the game made while that is down.
    void movePointer(vec2 position) {
        if (madeTap_ != MadeTap::Pressed) pointer_ = position;
    }
    void setKey(std::string_view name, bool held);
    void setAxis(std::string_view name, float value);
    // Starts, moves, holds or ends a finger; a finger that has ended goes at the next frame.
    void setTouch(int fingerId, TouchPhase phase, vec2 position);
    void setAcceleration(vec3 value) { acceleration_ = value; }
    void clear();
    // A tap the game makes at a point: the pointer and a free finger go down there at the start
    // of the next frame and up at the start of the one after, as a quick click would. Ignored
    // while the pointer is held or another such tap is under way.
    void tapAt(vec2 position);
    // The open scene changed: no button is in use.
    void sceneLoaded() { buttonsRead_.clear(); }

    // Kept by the frame loop: latchFrame once the sources wrote the frame, stepBegins and
    // stepEnds around each physics step.
    void latchFrame();
    void stepBegins() { inStep_ = true; }
    void stepEnds();

private:
    struct Edges {
        bool down = false, up = false;
    };
    struct KeyState {
        std::string name;
        bool held = false;
        bool wasHeld = false;
        Edges step;  // since the last physics step
    };
    enum class MadeTap { None, Queued, Pressed };
    void noteButtonRead(std::string_view name) const;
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
    Edges stepPointer_;
    bool inStep_ = false;
    MadeTap madeTap_ = MadeTap::None;
    vec2 madeTapPoint_{0.0f};
    int madeTapFinger_ = 0;
    mutable std::vector<std::string> buttonsRead_;
};

}  // namespace cv
