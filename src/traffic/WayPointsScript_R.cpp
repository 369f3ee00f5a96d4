#include "traffic/WayPointsScript_R.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "traffic/waypoint_step.h"

void WayPointsScript_R::onCreate() {
    myScript = this;
    enabled = false;  // stands at its scene position until a trigger wakes it
    startRoutine(wait());
    _transform = &transform();
    targetwaypoint = 0;
    tyrestop = false;
    isstart = false;
}

cv::Routine WayPointsScript_R::wait() {
    co_await cv::WaitSeconds{0};
    isstart = true;
}

void WayPointsScript_R::OnTriggerS() {
    enabled = true;
    cv::Log::info("OnTriggerS:" + gameObject().name());
}

void WayPointsScript_R::onUpdate() {
    if (waypoints.empty()) return;  // nothing to drive to: it stays where it stands
    if (advanceWaypoint(*_transform, waypoints, waypointRadius, loop, targetwaypoint)) enabled = false;
    moveTowardsWaypoint(*_transform, waypoints, targetwaypoint, speed * engine().clock().deltaTime());
}
