/*
 * Spreads each touch gesture over successive frames: start() stores a finger's steps and plays the
 * first at once, then beginFrame() plays one more a frame until next reaches count.
 */
#include "autopilot/fingers.h"

namespace autopilot {

void Fingers::play(cv::Input& input, Finger finger) {
    Gesture& g = gestures_[finger];
    if (g.next == g.count) return;
    const Step& step = g.steps[static_cast<size_t>(g.next++)];
    input.setTouch(kFirstId + finger, step.phase, step.at);
}

void Fingers::start(cv::Input& input, Finger finger, std::initializer_list<Step> steps) {
    Gesture& g = gestures_[finger];
    g.count = 0;
    g.next = 0;
    // The steps array holds three, so a longer list would run past its end.
    for (const Step& s : steps) g.steps[static_cast<size_t>(g.count++)] = s;
    play(input, finger);
}

void Fingers::beginFrame(cv::Input& input) {
    for (int f = 0; f < count; ++f) play(input, static_cast<Finger>(f));
    // The release comes before the frame's new click, so a press lasts until the next frame.
    if (pointerDown_) {
        input.setPointer(input.pointerPosition(), false);
        pointerDown_ = false;
    }
}

bool Fingers::tap(cv::Input& input, Finger finger, cv::vec2 p) {
    // A busy finger refuses the gesture, so a touch that began also gets its end.
    if (!idle(finger)) return false;
    start(input, finger, {{cv::TouchPhase::Began, p}, {cv::TouchPhase::Ended, p}});
    return true;
}

bool Fingers::drag(cv::Input& input, Finger finger, cv::vec2 from, cv::vec2 to) {
    if (!idle(finger)) return false;
    start(input, finger, {{cv::TouchPhase::Began, from}, {cv::TouchPhase::Moved, to}, {cv::TouchPhase::Ended, to}});
    return true;
}

void Fingers::click(cv::Input& input, cv::vec2 p) {
    input.setPointer(p, true);
    pointerDown_ = true;
}

}  // namespace autopilot
