/*
 * Moves obstacles along their waypoints and spins wheels at 100 degrees a second while the shared
 * tyrestop is set.
 */
#include "traffic/wpobstacle.h"

#include "platform/scene/engine.h"
#include "traffic/waypoint_step.h"
#include "truck/moveCarNow.h"

void wpobstacle::onCreate() {
    startRoutine(wait());
    _transform = &transform();
    targetwaypoint = 0;
    tyrestop = false;
    isstart = false;
}

cv::Routine wpobstacle::wait() {
    // The wait lets onCreate finish first: it clears isstart after starting this routine and could
    // otherwise overwrite the true.
    co_await cv::WaitSeconds{0};
    isstart = true;
}

void wpobstacle::onUpdate() {
    if (waypoints.empty()) return;  // nothing to drive to: it stays put
    if (isstart && moveCarNow::startnow1 && gameObject().name() == "obstacle" &&
        advanceWaypoint(*_transform, waypoints, waypointRadius, loop, targetwaypoint))
        enabled = false;
    // Before the start target is 0, so this step holds the obstacle at its first waypoint.
    moveTowardsWaypoint(*_transform, waypoints, targetwaypoint, speed * engine().clock().deltaTime());
    tyrestop = targetwaypoint == 1;
}

void tyrerotate::onUpdate() {
    const float turn = wpobstacle::tyrestop ? -100 * engine().clock().deltaTime() : 0;
    transform().rotate(cv::vec3(0, 0, 1), turn, cv::Space::Self);
}
