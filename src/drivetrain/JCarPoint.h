#pragma once
// One sample of a drive, as route recorders keep it and ghost cars replay it.
#include "engine/core/math.h"

struct JCarPoint {
    cv::vec3 pos{0.0f};
    cv::quat rot{1, 0, 0, 0};
    cv::vec3 vel{0.0f};
    float accel = 0;  // throttle when positive, brake when negative
    float steer = 0;
    int gear = 0;
};

static_assert(sizeof(JCarPoint) == 52, "a drive sample is 13 plain 4-byte values");
