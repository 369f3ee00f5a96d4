#pragma once
// The follow camera with the level clock.
#include <string>

#include "platform/scene/component.h"

class newsmoothfollow : public cv::Behaviour {
public:
    static int qvtotalTime;           // seconds left on the level clock, rounded; 0 once time ran out
    static float startTime;
    static float restSeconds;
    static int roundedRestSeconds;
    static std::string selectedtruck;
};
