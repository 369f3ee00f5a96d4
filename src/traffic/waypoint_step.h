#pragma once
// What the traffic follower and the moving obstacles share: their path fields, the
// one-frame start routine, and the straight-line waypoint steps.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class WaypointPath : public cv::Behaviour {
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

    template <class T>
    static void describePath(cv::TypeBuilder<T>& t) {
        t.field("waypoints", static_cast<std::vector<cv::vec3> T::*>(&WaypointPath::waypoints))
            .field("waypointRadius", static_cast<float T::*>(&WaypointPath::waypointRadius))
            .field("loop", static_cast<bool T::*>(&WaypointPath::loop))
            .field("speed", static_cast<float T::*>(&WaypointPath::speed))
            .field("currentHeading", static_cast<cv::vec3 T::*>(&WaypointPath::currentHeading))
            .field("targetHeading", static_cast<cv::vec3 T::*>(&WaypointPath::targetHeading))
            .field("targetwaypoint", static_cast<int T::*>(&WaypointPath::targetwaypoint));
    }

protected:
    // At creation: the routine that sets isstart one frame later, the cached transform and
    // the first target.
    void startPath();
    // Within radius of the target: on to the next one, wrapping to 0 after the last; true
    // when a path without loop has just wrapped (the caller stops updating from the next frame).
    bool advanceWaypoint();
    // Moves by at most speed x frame time straight towards the target, landing on it when
    // closer; logs "destination" while standing on the last waypoint.
    void moveTowardsWaypoint();

private:
    cv::Routine wait();
};
