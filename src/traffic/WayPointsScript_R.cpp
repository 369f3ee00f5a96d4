#include "traffic/WayPointsScript_R.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

void WayPointsScript_R::onCreate() {
    myScript = this;
    enabled = false;  // stands at its scene position until a trigger wakes it
    startPath();
    tyrestop = false;
}

void WayPointsScript_R::OnTriggerS() {
    enabled = true;
    cv::Log::info("OnTriggerS:" + gameObject().name());
}

void WayPointsScript_R::onUpdate() {
    if (waypoints.empty()) return;  // nothing to drive to: it stays where it stands
    if (advanceWaypoint()) enabled = false;
    moveTowardsWaypoint();
}
