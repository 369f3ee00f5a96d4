/*
 * Advances real and game time once a frame and guards the two settings, which keep their old value
 * when given a bad one.
 */
#include "engine/core/clock.h"

#include <cmath>

#include "engine/core/log.h"

namespace cv {

void Clock::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::error("time scale must be a finite value of 0 or more; kept " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Clock::setFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::error("physics step length must be positive; kept " + std::to_string(fixedDeltaTime_));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Clock::beginFrame(float realSeconds) {
    realDeltaTime_ = realSeconds;
    realTime_ += realSeconds;
    // At scale 0.5 a frame of 0.02 s adds 0.01 s of game time.
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace cv
