#pragma once
// The steering wheel.
#include "platform/scene/component.h"

class steerworking : public cv::Behaviour {
public:
    static float wheelAngle;  // degrees
};
