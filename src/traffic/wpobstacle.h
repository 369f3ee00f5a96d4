#pragma once
// A moving obstacle named "obstacle": it waits at its first waypoint until the truck has
// passed "trigger1", then drives its path in straight lines at a constant speed. While an
// obstacle heads for its second waypoint the shared tyrestop lets the wheel spinners turn.
#include "traffic/waypoint_step.h"

class wpobstacle : public WaypointPath {
public:
    static bool tyrestop;

    static void describe(cv::TypeBuilder<wpobstacle>& t) { describePath(t); }

    void onCreate() override;
    void onUpdate() override;
};

// A wheel of a moving obstacle: turns about its own z axis while wpobstacle::tyrestop is true.
class tyrerotate : public cv::Behaviour {
public:
    void onUpdate() override;
};
