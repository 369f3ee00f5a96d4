#pragma once
// A moving obstacle named "obstacle": it waits at its first waypoint until the truck has
// passed "trigger1", then drives its path in straight lines at a constant speed. While an
// obstacle heads for its second waypoint the shared tyrestop lets the wheel spinners turn.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/component_registry.h"

class wpobstacle : public cv::Behaviour {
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

    static bool tyrestop;

    static void describe(cv::TypeBuilder<wpobstacle>& t) {
        t.field("waypoints", &wpobstacle::waypoints)
            .field("waypointRadius", &wpobstacle::waypointRadius)
            .field("loop", &wpobstacle::loop)
            .field("speed", &wpobstacle::speed)
            .field("currentHeading", &wpobstacle::currentHeading)
            .field("targetHeading", &wpobstacle::targetHeading)
            .field("targetwaypoint", &wpobstacle::targetwaypoint);
    }

    void onCreate() override;
    void onUpdate() override;

private:
    cv::Routine wait();
};

// A wheel of a moving obstacle: turns about its own z axis while wpobstacle::tyrestop is true.
class tyrerotate : public cv::Behaviour {
public:
    void onUpdate() override;
};
