#pragma once
// Trigger volumes that release the waypoint obstacles.
#include "platform/scene/component.h"

class moveCarNow : public cv::Behaviour {
public:
    static bool startnow1;
    static bool startnow2;
    static bool startnow3;
    static bool startnow4;
};
