#pragma once
// The autopilot's hand on the screen: fingers that tap and drag the on-screen controls, and
// taps of the primary pointer, written into the engine's input at the start of a frame as
// the window's touch screen would write them.
#include <array>
#include <initializer_list>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace autopilot {

class Fingers {
public:
    enum Finger { Pedals, Steering, Lever, count };

    // Call at the start of each frame, before any tap: carries on the gestures under way.
    void beginFrame(cv::Input& input);
    // False while that finger is still busy with its last gesture.
    bool idle(Finger finger) const { return gestures_[finger].next == gestures_[finger].count; }
    // Down at p this frame, up in the next.
    bool tap(cv::Input& input, Finger finger, cv::vec2 p);
    // Down at from this frame, moved to to in the next, up in the one after.
    bool drag(cv::Input& input, Finger finger, cv::vec2 from, cv::vec2 to);
    // The primary pointer down at p this frame, up in the next (the GUI's buttons answer it).
    void click(cv::Input& input, cv::vec2 p);

private:
    struct Step {
        cv::TouchPhase phase = cv::TouchPhase::Began;
        cv::vec2 at{0.0f};
    };
    // One frame's step each; kept in place, so steady driving allocates nothing.
    struct Gesture {
        std::array<Step, 3> steps;
        int count = 0;
        int next = 0;
    };
    void start(cv::Input& input, Finger finger, std::initializer_list<Step> steps);
    void play(cv::Input& input, Finger finger);

    // Finger ids far above those of real fingers, so a player's own touches never mix in.
    static constexpr int kFirstId = 1000;
    std::array<Gesture, count> gestures_;
    bool pointerDown_ = false;
};

}  // namespace autopilot
