#pragma once
// A parked traffic vehicle that a trigger wakes: it then drives in straight lines from
// waypoint to waypoint at a constant speed, without ever turning.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/ref.h"

class WayPointsScript_R : public cv::Behaviour {
public:
    std::vector<cv::vec3> waypoints;  // world positions, in driving order
    float waypointRadius = 1;
    bool loop = false;
    float speed = 2;
    cv::vec3 currentHeading{0.0f};
    cv::vec3 targetHeading{0.0f};
    int targetwaypoint = 0;
    cv::Transform* _transform = nullptr;
    bool isstart = false;

    static cv::Ref<WayPointsScript_R> myScript;
    static bool tyrestop;

    static void describe(cv::TypeBuilder<WayPointsScript_R>& t) {
        t.field("waypoints", &WayPointsScript_R::waypoints)
            .field("waypointRadius", &WayPointsScript_R::waypointRadius)
            .field("loop", &WayPointsScript_R::loop)
            .field("speed", &WayPointsScript_R::speed)
            .field("currentHeading", &WayPointsScript_R::currentHeading)
            .field("targetHeading", &WayPointsScript_R::targetHeading)
            .field("targetwaypoint", &WayPointsScript_R::targetwaypoint);
    }

    void onCreate() override;
    void onUpdate() override;
    // Wakes the follower (a trigger calls it).
    void OnTriggerS();

private:
    cv::Routine wait();
};
