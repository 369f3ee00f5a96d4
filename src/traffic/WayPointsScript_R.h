#pragma once
// A parked traffic vehicle that a trigger wakes: it then drives in straight lines from
// waypoint to waypoint at a constant speed, without ever turning.
#include "engine/scene/ref.h"
#include "traffic/waypoint_step.h"

class WayPointsScript_R : public WaypointPath {
public:
    static cv::Ref<WayPointsScript_R> myScript;
    static bool tyrestop;

    static void describe(cv::TypeBuilder<WayPointsScript_R>& t) { describePath(t); }

    void onCreate() override;
    void onUpdate() override;
    // Wakes the follower (a trigger calls it).
    void OnTriggerS();
};
